/*
 * Runs one UFO game from the run record to the final score. Start builds the city and its crowd
 * and picks the first wanted person; Update then advances the clocks, shows the distance and moves
 * the sounds. CatchHuman judges each caught person, and a right catch adds time and picks the next
 * wanted one. Adaptive games take that person from the estimation session and report outcomes to
 * it, other games draw from humanList_. Time running out, an empty choice or a reached campaign
 * goal all lead to GameOver, which takes effect once.
 */
#include "games/ufo/UfoGameManager.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "adaptivity/FloatText.h"
#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "games/common/GameServiceParts.h"
#include "audio/AudioManager.h"
#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/UfoRunData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPreview.h"
#include "games/ufo/CarSpawn.h"
#include "games/ufo/CityBuilder.h"
#include "games/ufo/HumanMovement.h"
#include "games/ufo/HumanSpawn.h"
#include "games/ufo/StageGeneratorUfo2D.h"
#include "games/ufo/UfoHud.h"
#include "games/ufo/UfoNotification.h"
#include "games/ufo/UfoStage2D.h"

namespace Spatium {

using Tarvex::AbilityType;
using Tarvex::AnswerState;

namespace {
constexpr AbilityType kAbility = AbilityType::UFO_MODE2D_XZ;
// A handle: a manager whose world has gone no longer counts.
Engine::Handle<UfoGameManager> gInstance;

std::string OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

// Items of a UFO stage are people; memento items of the stored window have no stage.
HumanPtr AsHuman(const Tarvex::ItemPtr& item) {
    // The stage's type is what proves the item's type, so the static cast below is valid only
    // after this check.
    if (!item || !dynamic_cast<UfoStage2D*>(item->Stage().get())) return nullptr;
    return std::static_pointer_cast<AdaptivityHuman>(item);
}

// Gives null when the person is gone or has no such child, so callers must test the result.
Engine::GameObject* BodyOf(Engine::GameObject* human) {
    if (!human) return nullptr;
    Engine::Transform* body = human->transform()->Find("Model/HumanCollider");
    return body ? body->gameObject() : nullptr;
}
}  // namespace

UfoGameManager::UfoGameManager(std::shared_ptr<UfoRunData> runToLoad) : runToLoad_(std::move(runToLoad)) {}

UfoGameManager* UfoGameManager::Instance() { return gInstance.Get(); }

// The first live manager keeps the instance. A later one asks for its own destruction and sets
// duplicate_, which keeps its Start and Update idle should they still run.
void UfoGameManager::Awake() {
    if (gInstance && gInstance.Get() != this) {
        duplicate_ = true;
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    gInstance = Engine::Handle<UfoGameManager>(this);
}

void UfoGameManager::OnDestroy() {
    // A duplicate being destroyed must not clear the entry of the manager that is in use.
    if (gInstance.Get() == this) gInstance = {};
}

// A service set from outside wins over the shared instance, so all session calls here go through
// this method.
RiriZiziredizuRodaruz& UfoGameManager::Adaptivity() const {
    return adaptivity ? *adaptivity : RiriZiziredizuRodaruz::Instance();
}

std::string UfoGameManager::Text(const std::string& key, const std::vector<std::string>& replaces) const {
    return texts ? texts(key, replaces) : LookUpGameText({key, replaces});
}

bool UfoGameManager::IsAdaptive() const { return runData_ && runData_->isAdaptivityEnabled; }

// Without a menu the game counts as playing until it is over.
bool UfoGameManager::IsGamePlaying() const { return !over_ && (!menu || menu->IsGamePlaying()); }

glm::vec3 UfoGameManager::PlayerPosition() const {
    return player_ ? player_->transform()->position() : glm::vec3(0.0f);
}

// The order matters: the crowd must stand before CollectHumans looks for it, and the first wanted
// person is picked last because that needs the list, the player and the HUD.
void UfoGameManager::Start() {
    if (duplicate_) return;
    if (auto* audio = AudioManager::Instance()) audio->SetGameModeMutedSonification(false);
    runData_ = runToLoad_ ? runToLoad_ : std::make_shared<UfoRunData>();
    runData_->isCanceledGame = false;
    // A seed of 0 in the record means that one is drawn. The seed in use is written back to the
    // record in GameOver.
    seed_ = runData_->seed != 0 ? runData_->seed : random_.Range(1, 99999);
    if (IsAdaptive()) {
        float initial = 0.0f;
        if (const auto* storage = PersistenceAdaptivityManager::Instance()) {
            // A player without a stored ability starts at 0.
            initial = storage->CurrentAbility(kAbility).value_or(0.0f);
        }
        Engine::Log::Info("initial Ability: " + std::to_string(initial));
        StageGeneratorUfo2D generator(seed_, runData_, runData_->humanGroups);
        Adaptivity().InitializeSession(kAbility, initial, generator,
                                       std::vector<std::int32_t>{seed_, runData_->humanGroups});
        currentStage_ = std::dynamic_pointer_cast<UfoStage2D>(Adaptivity().NextStage(kAbility));
        if (cityBuilder) cityBuilder->BuildCity(*currentStage_);
        if (humanSpawn) humanSpawn->SpawnHumans(*currentStage_);
    } else {
        if (cityBuilder) cityBuilder->BuildCity(seed_);
        if (humanSpawn) humanSpawn->SpawnHumans(runData_->humanGroups, seed_);
    }
    if (carSpawn) carSpawn->SpawnCars();
    reference_ = Engine::Handle<Engine::GameObject>(Engine::GameObject::FindWithTag("Reference"));
    player_ = Engine::Handle<Engine::GameObject>(Engine::GameObject::FindWithTag("Player"));
    CollectHumans();
    if (!posRecord_) posRecord_.emplace();
    if (hud) hud->SetCaught("0");
    if (IsAdaptive()) {
        PickAdaptivityHuman();
    } else {
        PickRandomHuman();
    }
}

// Rebuilds the list from the scene by the "Human" tag. Later changes are made one by one, as
// people are picked, caught and replaced.
void UfoGameManager::CollectHumans() {
    humanList_.clear();
    if (!Engine::World::Current()) return;
    for (HumanMovement* person : Engine::World::Current()->FindObjectsOfType<HumanMovement>()) {
        if (person->gameObject()->CompareTag("Human")) humanList_.emplace_back(person->gameObject());
    }
}

void UfoGameManager::Update() {
    if (duplicate_ || !runData_) return;
    // Unscaled time lets the HUD go on while timeScale is 0; it is also ticked after the game is
    // over.
    if (hud) hud->Tick(Engine::Time::unscaledDeltaTime());
    if (beamAwaySeconds_ > 0.0f) {
        beamAwaySeconds_ -= Engine::Time::deltaTime();
        // Undoes the lift of 1000 made in CatchHuman, so the two amounts must stay equal. It
        // stands before the test of over_ so that the beam also returns after the last catch.
        if (beamAwaySeconds_ <= 0.0f && beam) beam->transform()->Translate({0.0f, -1000.0f, 0.0f});
    }
    if (over_) return;
    if (IsAdaptive()) Adaptivity().ToggleGraphActivation();
    // True means the time ran out in this step, and nothing more is updated. With timeScale at 0
    // the clocks are left alone.
    if (Engine::Time::timeScale() > 0.0f && CountdownStep()) return;
    if (!IsGamePlaying()) return;
    UpdateDistance();
    Sonify();
}

// Advances the play time, the time spent on the current person and the bonus display, and returns
// true when it has ended the game.
bool UfoGameManager::CountdownStep() {
    const float dt = Engine::Time::deltaTime();
    playTime_ += dt;
    itemTimePassed_ += dt;
    if (timeToDisplayTimeReward_ > 0.0f) {
        timeToDisplayTimeReward_ -= dt;
        // Linear fade over the time left; at its end the text goes (no division by what is 0).
        if (hud) {
            if (timeToDisplayTimeReward_ > 0.0f) {
                // The second value falls from 1 to 0 over the 3 seconds set by a catch: with 1.5 s
                // left it is 0.5.
                hud->SetBonus("+" + std::to_string(static_cast<int>(kTimeReward)), timeToDisplayTimeReward_ / 3.0f);
            } else {
                hud->SetBonus("", 1.0f);
            }
        }
    }
    if (!IsGamePlaying()) return false;
    // Each catch takes kTimeReward off playTime_, which can go below zero early in a game; the
    // remaining time is then more than maxPlayTime and the share above 1.
    const float left = runData_->maxPlayTime - playTime_;
    if (hud) hud->SetCountdown(left / runData_->maxPlayTime, OneDecimal(left));
    if (playTime_ > runData_->maxPlayTime) {
        // The empty text is also a signal: UfoAutoplay takes it as the end of the game and lets go
        // of its controls.
        if (hud) hud->SetCountdown(0.0f, "");
        GameOver();
        return true;
    }
    return false;
}

// Measures on the ground plane from the point under the UFO to the body, not the root, of the
// wanted person. The result also decides in CatchHuman whether a wrong catch counts.
void UfoGameManager::UpdateDistance() {
    Engine::GameObject* wanted = wantedHuman_.Get();
    Engine::GameObject* body = BodyOf(wanted);
    if (!body) {
        Engine::Log::Warning("Wanted human without distance, can't update distance");
        return;
    }
    const glm::vec3 ground = groundPoint ? groundPoint->transform()->position() : PlayerPosition();
    const glm::vec3 at = body->transform()->position();
    // Height is left out: from x 1, z 2 to x 4, z 6 the distance is 5 however high the body has
    // been lifted.
    distance_ = glm::length(glm::vec2(ground.x - at.x, ground.z - at.z));
    float threshold = kHiddenDistanceWithoutAdaptivity;
    if (IsAdaptive()) {
        // The session may already be closed, which shows as out_of_range. The last text then stays
        // on the display, although distance_ is already new.
        try {
            auto item = AsHuman(Adaptivity().CurrentItem(kAbility));
            if (item) threshold = item->HideDistanceTextThreshold();
        } catch (const std::out_of_range& error) {
            Engine::Log::Info(std::string("EstimationSession is already closed and needs to be re-initialized") +
                              error.what());
            return;
        }
    }
    if (distance_ < threshold) {
        // Below the threshold the player sees a fixed text in place of the number. Adaptive games
        // take the threshold from the current person's item, others use the constant.
        distanceText_ = Text("ufoOverlay_distance_value_hidden");
    } else {
        // Halves go to the even neighbour.
        distanceText_ = std::to_string(static_cast<long long>(std::nearbyint(distance_)));
    }
    if (hud) hud->SetDistance(distanceText_);
}

// Turns a position by -30 degrees for the audio, drops its height and clamps it to the reference
// box.
glm::vec3 UfoGameManager::SonifiedPosition(const glm::vec3& position, const glm::vec3& half) {
    const float a = glm::radians(-30.0f);
    // A turn about the vertical axis by a (as the engine turns: x' = x cos + z sin).
    const float x = position.x * std::cos(a) + position.z * std::sin(a);
    // With x = z = 15 the turn gives x of about 5.5 and z of about 20.5; for a half size of 15 the
    // latter is clamped to 15.
    const float z = -position.x * std::sin(a) + position.z * std::cos(a);
    // Turned, the box's corners reach 1.37 times its size: keep the point in the reference box.
    return {std::clamp(x, -half.x, half.x), 0.0f, std::clamp(z, -half.z, half.z)};
}

void UfoGameManager::Sonify() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !player_) return;
    const glm::vec3 reference = reference_ ? reference_->transform()->lossyScale() : glm::vec3(30.0f);
    const glm::vec3 half = reference * 0.5f;
    // While no wanted person exists the target sound keeps its last position, but the player's is
    // still updated.
    if (Engine::GameObject* wanted = wantedHuman_.Get()) {
        audio->UpdatePosition(Address::Target, SonifiedPosition(wanted->transform()->position(), half), reference,
                              runData_->axisType);
    }
    audio->UpdatePosition(Address::Player, SonifiedPosition(player_->transform()->position(), half), reference,
                          runData_->axisType);
}

// Null for a person without an item, so callers skip the record for that person.
HumanPtr UfoGameManager::ItemOf(Engine::GameObject* human) const {
    if (!human) return nullptr;
    auto* ref = human->GetComponent<AdaptivityHumanRef>();
    return ref ? ref->AdaptivityHuman() : nullptr;
}

void UfoGameManager::RemoveFromHumanList(Engine::GameObject* human) {
    // Handles of destroyed people are dropped in the same pass, so a null argument serves as a
    // plain clean-up.
    std::erase_if(humanList_, [&](const auto& h) { return !h || h.Get() == human; });
}

// Fills the running position record with the event, hands it over and starts an empty one. The
// pointer passed on refers to the member that emplace replaces, so it is good for the duration of
// the call only.
void UfoGameManager::LogRecord(const std::string& descriptor, HumanColors color, const glm::vec3& target) {
    if (!posRecord_) posRecord_.emplace();
    posRecord_->SpecialDataDescriptor = descriptor;
    posRecord_->SpecialData = static_cast<std::int32_t>(color);
    posRecord_->LogPositions(PlayerPosition(), target, true);
    Adaptivity().LogRecord(kAbility, &*posRecord_);
    posRecord_.emplace();
}

void UfoGameManager::Report(AnswerState outcome) {
    Adaptivity().SetItemOutcome(kAbility, outcome);
    outcomes_.push_back(outcome);
}

// The stage's parameter is updated and the difficulties are recorded before NextItem is asked. The
// new person is logged, leaves humanList_ and becomes the wanted one, and the clock for this
// person starts at 0.
void UfoGameManager::PickAdaptivityHuman() {
    auto& adaptivity = Adaptivity();
    if (auto current = adaptivity.CurrentItem(kAbility)) {
        if (auto stage = current->Stage()) stage->UpdateItemParameter(kAbility);
    }
    adaptivity.RecordAllDifficulties(kAbility);
    auto item = AsHuman(adaptivity.NextItem(kAbility));
    // Bounded: a pool whose people all lack a scene object would otherwise deny forever.
    const std::size_t limit = currentStage_ ? currentStage_->Items().size() + 1 : 64;
    // A person without a scene object cannot be caught, so the item is denied and the session
    // offers another.
    for (std::size_t n = 0; item && !item->Reference() && n < limit; ++n) {
        item = AsHuman(adaptivity.DenyItem(kAbility, item, nullptr));
    }
    // wantedHuman_ still holds the previous person here. After a catch that person is about to be
    // replaced, so it must not be chosen again.
    for (std::size_t n = 0; item && wantedHuman_ && item->Reference() == wantedHuman_.Get() && n < limit; ++n) {
        Engine::Log::Info("Next Human is the same as current one choose another one");
        item = AsHuman(adaptivity.DenyItem(kAbility, item, nullptr));
    }
    // Covers an empty pool as well as a second loop that ended on an item without a scene object.
    if (!item || !item->Reference()) {
        GameOver();
        return;
    }
    // The new person can earn an outcome again; the flag had blocked further reports for the
    // previous one.
    adaptivityHumanFailed_ = false;
    LogRecord("nextHuman", item->Color(), item->Reference()->transform()->position());
    wantedHuman_ = Engine::Handle<Engine::GameObject>(item->Reference());
    // With the wanted person out of the list, LogHumansNearUfo records bystanders alone.
    RemoveFromHumanList(item->Reference());
    RenderWantedPicture();
    itemTimePassed_ = 0.0f;
}

// Draws until a live person is found. Each pass removes the drawn entry, so the loop ends at the
// latest when the list is empty.
void UfoGameManager::PickRandomHuman() {
    wantedHuman_ = {};
    while (!wantedHuman_) {
        // Tested before the draw, so reaching the campaign score ends the game even with people
        // left.
        if (runData_->isCampaignLevel && caughtHumans_ >= runData_->scoreToReach) {
            GameOver();
            return;
        }
        RemoveFromHumanList(nullptr);  // drops people already gone
        if (humanList_.empty()) {
            GameOver();
            return;
        }
        const int count = static_cast<int>(humanList_.size());
        const int index = count == 1 ? 0 : random_.Range(0, count - 1);
        wantedHuman_ = humanList_[static_cast<std::size_t>(index)];
        humanList_.erase(humanList_.begin() + index);
    }
    RenderWantedPicture();
}

void UfoGameManager::RenderWantedPicture() {
    Engine::GameObject* wanted = wantedHuman_.Get();
    if (!wanted) return;
    // A renderer set from outside replaces the whole step, including the HUD update below.
    if (renderWanted) {
        renderWanted(*wanted);
        return;
    }
    glm::vec4 colour(1.0f);
    if (Engine::Transform* shape = wanted->transform()->Find("Model/HumanCollider/Shape")) {
        if (auto* r = shape->gameObject()->GetComponent<Engine::MeshRenderer>(); r && r->material()) {
            colour = r->material()->color;
        }
    }
    std::shared_ptr<Engine::Texture2D> picture;
    // A failed rendering costs only the picture: the game goes on and the HUD still gets the
    // colour.
    try {
        picture = Engine::ModelPreview::Render(*wanted, 64, glm::vec4(0.0f));
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("wanted picture: ") + error.what());
    }
    if (hud) hud->SetWanted(picture, colour);
}

void UfoGameManager::LogHumansNearUfo() {
    const glm::vec3 ufo = PlayerPosition();
    for (const auto& handle : humanList_) {
        Engine::GameObject* human = handle.Get();
        if (!human) continue;
        const glm::vec3 at = human->transform()->position();
        // The radius is measured on the ground plane from the UFO itself, not from groundPoint.
        if (glm::length(glm::vec2(at.x - ufo.x, at.z - ufo.z)) < DefaultHumanLoggingRadius) {
            if (HumanPtr item = ItemOf(human)) LogRecord("humanInRadius", item->Color(), at);
        }
    }
}

// Handles each person the beam reports. Nearby people are logged before anything changes, then the
// catch is judged, and last the person is replaced, whether it was the right one or not.
void UfoGameManager::CatchHuman(Engine::GameObject* human, bool ignoreFailedHumans) {
    // The beam may still report in the frame the game ended: the session is closed by then.
    if (over_ || !human || !runData_) return;
    if (IsAdaptive()) {
        LogHumansNearUfo();
        if (HumanPtr item = ItemOf(human)) LogRecord("caughtHuman", item->Color(), human->transform()->position());
    }
    if (human == wantedHuman_.Get()) {
        // The beam is moved 1000 up for 2 seconds. The test keeps a second catch in that time from
        // lifting it twice, since Update lowers it once.
        if (beam && beamAwaySeconds_ <= 0.0f) {
            beam->transform()->Translate({0.0f, 1000.0f, 0.0f});
            beamAwaySeconds_ = 2.0f;
        }
        // Counted before the next pick, because PickRandomHuman compares it with the campaign goal
        // and GameOver reports it.
        ++caughtHumans_;
        if (IsAdaptive()) {
            // A wrong catch has already reported Failed for this item, so finding the right person
            // afterwards adds no second outcome. The report must come before the pick, which
            // resets itemTimePassed_ and moves on to another item.
            if (!adaptivityHumanFailed_) {
                Report(itemTimePassed_ < kItemTimeThreshold ? AnswerState::Success : AnswerState::Failed);
            }
            PickAdaptivityHuman();
        } else {
            PickRandomHuman();
        }
        // The reward lengthens the game by setting the play clock back; maxPlayTime stays as it
        // is.
        playTime_ -= kTimeReward;
        timeToDisplayTimeReward_ = 3.0f;
        if (hud) hud->SetBonus("+" + std::to_string(static_cast<int>(kTimeReward)), 1.0f);
        if (notification) notification->ChangeUfoMaterialToCorrectHumanLight();
    } else if (distance_ > 0.5f && !ignoreFailedHumans) {
        // Reached only with the wanted person more than 0.5 away, so a bystander lifted close to
        // the right one is not held against the player. The session hears of one failure per
        // wanted person, while wrongHumans_ counts each wrong catch.
        if (IsAdaptive() && !adaptivityHumanFailed_) {
            Report(AnswerState::Failed);
            adaptivityHumanFailed_ = true;
        }
        ++wrongHumans_;
        if (hud) hud->StartWrongFade();
        if (notification) notification->ChangeUfoMaterialToWrongHumanLight();
    }
    // The caught person leaves the list before its replacement joins it.
    RemoveFromHumanList(human);
    // The replacement joins the list and can be wanted later. Without a spawner the crowd shrinks
    // with each catch.
    if (humanSpawn) {
        if (Engine::GameObject* fresh = humanSpawn->DestroyAndRespawnHuman(human)) humanList_.emplace_back(fresh);
    } else {
        Engine::GameObject::Destroy(human);
    }
    if (hud) hud->SetCaught(std::to_string(caughtHumans_));
}

// Setting over_ first makes later calls return at once, so the result is sent a single time.
void UfoGameManager::GameOver() {
    if (over_ || !runData_) return;
    over_ = true;
    // Both bests are read before the result is sent, or this run could be compared with itself.
    // With no source for them they are minus infinity, which any score beats.
    const float personal = scores.personalBest ? scores.personalBest(*runData_)
                           : PersistenceManager::Instance()
                               ? PersistenceManager::Instance()->GetHighScoreForCurrentProfile(*runData_)
                               : -std::numeric_limits<float>::infinity();
    const float overall = scores.overallBest ? scores.overallBest(*runData_)
                          : PersistenceManager::Instance() ? PersistenceManager::Instance()->GetHighScore(*runData_)
                                                           : -std::numeric_limits<float>::infinity();
    if (IsAdaptive()) {
        // An error while closing the session is logged and the score is still saved and shown.
        try {
            Adaptivity().FinishSession(kAbility);
        } catch (const std::exception& error) {
            Engine::Log::Warning(std::string("UFO session: ") + error.what());
        }
        if (scores.checkAchievements) {
            scores.checkAchievements(caughtHumans_);
        } else if (auto* store = PersistenceManager::Instance()) {
            store->CheckAchievementsForGame(AchievementType::Ufo, static_cast<float>(caughtHumans_));
        }
    }
    // The counts and the seed must be in the record before it is sent below.
    runData_->SetValues(caughtHumans_, wrongHumans_, seed_);
    if (scores.sendResult) {
        scores.sendResult(*runData_);
    } else if (auto* store = PersistenceManager::Instance()) {
        store->SendResult(runData_.get());
    }
    std::string result;
    bool restart = false;
    if (runData_->isCampaignLevel) {
        if (caughtHumans_ < runData_->scoreToReach) {
            result = Text("game_CampaignNotCompleted");
            // A restart is offered for a missed campaign goal; the other endings leave it false.
            restart = true;
        } else {
            if (runData_->OnCampaignLevelCompleted()) runData_->OnCampaignLevelCompleted()();
            result = Text("game_CampaignCompleted");
        }
    } else if (static_cast<float>(caughtHumans_) <= personal) {
        // A tie with the personal best counts as no new record. With a personal best of 12 and an
        // overall best of 20, 12 catches show the old value, 15 a personal record and 21 an
        // overall one.
        result = Text("game_HighScoreValue", {Tarvex::FloatText::Shortest(personal)});
    } else if (static_cast<float>(caughtHumans_) > overall) {
        result = Text("game_HighScoreNew");
    } else {
        result = Text("game_PersonalHighScoreNew");
    }
    // The verdict chosen above is inserted as the second value of the text with the number caught.
    const std::string stats = Text("game_CaughtHumans", {std::to_string(caughtHumans_), result});
    if (menu) menu->DeclareGameOver(Text("game_GameOver"), stats, restart);
}

}  // namespace Spatium
