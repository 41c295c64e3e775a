/*
 * Supplies stages and items with predictable ids and difficulties. TestGenerator numbers the
 * difficulties across all its stages, and each TestStage turns its share into items when GenItems
 * is first called. Generating again gives new objects with the same task ids.
 */
#pragma once
// A generated pool for the manager tests: stages of one ability, each offering a few items with
// spread difficulties, kept once made like the games' stages.
#include <memory>
#include <string>
#include <vector>

#include "adaptivity/IAdaptivityStage.h"
#include "adaptivity/IStageGenerator.h"
#include "common/Errors.h"

namespace Spatium::Testing {

class TestStage : public Tarvex::IAdaptivityStage {
public:
    TestStage(Tarvex::AbilityType ability, std::vector<float> difficulties, std::string name)
        : ability_(ability), difficulties_(std::move(difficulties)), name_(std::move(name)) {}

    void PoolIdx(std::int32_t poolIdx) override {
        // The first index given is kept; later calls change nothing.
        if (poolIdx_ < 0) poolIdx_ = poolIdx;
    }
    const Tarvex::ItemList& GenItems(Tarvex::AbilityType a, const ParameterFunc&, const ParameterFunc&,
                                     const ParameterFunc&) override {
        if (a != ability_) throw NotImplementedError();
        // Items are made once and then returned from the cache, so repeated calls give the same
        // objects and items can be compared by pointer.
        if (items_.empty()) {
            for (std::size_t i = 0; i < difficulties_.size(); ++i) {
                auto item = std::make_shared<Tarvex::AdaptivityItem>();
                item->TaskId(name_ + "-" + std::to_string(i));
                item->Difficulty(difficulties_[i]);
                item->DiscriminatingPower(12.0f);
                item->GuessingProbability(0.0f);
                // A weak pointer, since the stage already owns its items. It would be empty if no
                // shared_ptr held the stage, hence make_shared in the generator.
                item->Stage(weak_from_this());
                item->StageGuid(name_);
                items_.push_back(item);
            }
        }
        return items_;
    }
    void UpdateItemParameter(Tarvex::AbilityType) override {}

private:
    Tarvex::AbilityType ability_;
    std::vector<float> difficulties_;
    std::string name_;
    std::int32_t poolIdx_ = -1;
    Tarvex::ItemList items_;
};

// `stages` stages of `perStage` items; raw difficulties 0, 1, 2, ... across the pool, so the
// normalised pool spans 1 to 10 evenly.
class TestGenerator : public Tarvex::IStageGenerator {
public:
    TestGenerator(Tarvex::AbilityType ability, int stages, int perStage)
        : ability_(ability), stages_(stages), perStage_(perStage) {}

    Tarvex::StageList GenerateStages() override {
        ++calls;
        Tarvex::StageList list;
        float difficulty = 0.0f;
        for (int s = 0; s < stages_; ++s) {
            std::vector<float> difficulties;
            // The counter runs on across stages: with three items per stage, stage 1 gets 3, 4 and
            // 5.
            for (int i = 0; i < perStage_; ++i) difficulties.push_back(difficulty++);
            list.push_back(std::make_shared<TestStage>(ability_, difficulties, "stage" + std::to_string(s)));
        }
        return list;
    }

    // Lets a test see whether a refused session had asked for stages.
    int calls = 0;

private:
    Tarvex::AbilityType ability_;
    int stages_;
    int perStage_;
};

}  // namespace Spatium::Testing
