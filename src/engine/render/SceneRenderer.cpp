/*
 * Gathers the drawable objects of a world and turns them into OpenGL draws, camera by camera.
 * RenderFrame and RenderCameraNow both pass through EnsureReady and Gather, then RenderCamera
 * sorts out what one camera sees, fills the two shared vertex buffers and issues the draws, and
 * RestoreState hands the context back. Frame carries the per-camera values from RenderCamera to
 * UseProgram, so they must be set before the first draw. A draw runs UseProgram and then
 * ApplyMaterial, because uniforms go to the program that is bound. The triangle count in stats_
 * also decides when commands are flushed.
 */
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/LightSelection.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

// Everything of the world gathered once per frame; each camera filters it by its layers.
struct SceneRenderer::Frame {
    // Gather fills these four lists with pointers it does not own; they serve only for the call
    // that made the Frame.
    std::vector<MeshRenderer*> meshes;
    std::vector<LineRenderer*> lines;
    std::vector<ParticleSystem*> particles;
    std::vector<Light*> lights;
    // Set per camera.
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    std::vector<Light*> cameraLights;
    std::vector<LightVolume> lightVolumes;  // of cameraLights, in the same order
    // One slot per program; a non-null entry means the program already has this camera's uniforms.
    std::array<ShaderProgram*, kProgramCount> configured{};
};

namespace {

// Sixteen floats of model matrix, nine of normal matrix and one word of packed lights, so 104
// bytes per instance. The append step in RenderCamera and the attribute offsets in DrawMeshBatch
// depend on this layout.
constexpr int kInstanceFloats = 26;
constexpr long long kTrianglesPerSubmission = 40000;

std::shared_ptr<Texture2D> MakeSoftDot() {
    const int size = 32;
    auto texture = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls with the square of the closeness to the centre. At pixel (15, 15) d is
            // about 0.044, a about 0.956, and the stored alpha 232; in a corner d is about 1.37,
            // so the clamp is what keeps a from going negative.
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            texture->SetPixel(x, y, glm::u8vec4(255, 255, 255, static_cast<std::uint8_t>(a * a * 255.0f)));
        }
    }
    texture->wrapMode = WrapMode::Clamp;
    return texture;
}

// The six planes of the view (x·n + d ≥ 0 inside), from the view-projection matrix.
struct Frustum {
    glm::vec4 planes[6];
    // A point is inside when its clip coordinates satisfy -w ≤ x, y, z ≤ w, so w + x ≥ 0 gives one
    // plane and w - x ≥ 0 the opposite one. GLM indexes matrices by column, hence the transpose to
    // reach the rows.
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Unit normals make the plane equation yield a distance in world units, which Touches can
        // compare with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane. A sphere near a corner of the
    // view may pass although it is outside, which costs a needless draw but loses nothing visible.
    bool Touches(const glm::vec3& centre, float radius) const {
        for (const auto& p : planes) {
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        }
        return true;
    }
};

// An object waiting to be destroyed can still be found in the world, so it is filtered out here as
// well as disabled ones.
bool Visible(const Component* c) { return c->isActiveAndEnabled() && !c->gameObject()->IsDestroyRequested(); }

}  // namespace

// Built on the first call and then shared. Objects without a material thus have the same material
// pointer and can fall into one batch; changing the returned material changes them all.
std::shared_ptr<Material> SceneRenderer::DefaultMaterial() {
    static const auto material = Material::Lit(glm::vec4(1.0f), "Default");
    return material;
}

std::shared_ptr<Material> SceneRenderer::DefaultLineMaterial() {
    static const auto material = Material::Unlit(glm::vec4(1.0f), "DefaultLine");
    return material;
}

std::shared_ptr<Material> SceneRenderer::DefaultParticleMaterial() {
    // The lambda runs once, when the static is first reached, so the dot texture is generated a
    // single time.
    static const auto material = [] {
        auto m = Material::Unlit(glm::vec4(1.0f), "DefaultParticle");
        m->renderMode = RenderMode::Additive;
        m->mainTexture = MakeSoftDot();
        return m;
    }();
    return material;
}

SceneRenderer::SceneRenderer() { generation_ = Gpu::BeginGeneration(); }

SceneRenderer::~SceneRenderer() {
    // The buffers and the vertex array are created at the end of EnsureReady, so there is nothing
    // to delete unless ready_ is set.
    if (Gpu::IsLive(generation_) && ready_) {
        glDeleteBuffers(1, &instanceBuffer_);
        glDeleteBuffers(1, &immediateBuffer_);
        glDeleteVertexArrays(1, &immediateVao_);
    }
    // The texture and the programs are released before EndGeneration, while the generation they
    // belong to has not been ended yet.
    white_.reset();
    for (ShaderProgram& program : programs_) program.Release();
    Gpu::EndGeneration(generation_);
}

// Builds the programs and buffers on first use and returns true at once afterwards. A shader
// failure is final for this renderer: error_ stays set, so later frames neither compile again nor
// repeat the log entry.
bool SceneRenderer::EnsureReady() {
    if (ready_) return true;
    if (!error_.empty()) return false;
    const std::vector<std::string>& names = ShaderSource::ProgramNames();
    // Program i is built from name i, and DrawMeshBatch computes its slot from that order, so
    // reordering the names would select the wrong shaders.
    for (std::size_t i = 0; i < programs_.size() && i < names.size(); ++i) {
        std::string error;
        if (!programs_[i].Build(ShaderSource::Vertex(names[i], ShaderDialect::Desktop33),
                                ShaderSource::Fragment(names[i], ShaderDialect::Desktop33), error)) {
            error_ = "the " + names[i] + " shader did not build: " + error;
            Log::Error(error_);
            return false;
        }
    }
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &immediateBuffer_);
    glGenVertexArrays(1, &immediateVao_);
    // The vertex array remembers the attribute layout together with the buffer bound at each
    // pointer call. RenderCamera can therefore refill immediateBuffer_ later without setting the
    // attributes again.
    glBindVertexArray(immediateVao_);
    glBindBuffer(GL_ARRAY_BUFFER, immediateBuffer_);
    const GLsizei stride = sizeof(ImmediateVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImmediateVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImmediateVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImmediateVertex, color)));
    glBindVertexArray(0);
    // Fallback that ApplyMaterial binds when a material yields no texture.
    white_ = std::make_unique<Texture2D>(1, 1);
    // Set last, since the destructor takes it as proof that the GL objects above exist.
    ready_ = true;
    return true;
}

void SceneRenderer::RenderFrame(World& world, int width, int height) {
    stats_ = RenderStats{};
    // Other code may have bound its own program since the last frame, so the cached one cannot be
    // relied on.
    currentProgram_ = nullptr;
    if (!Gpu::IsLive(generation_) || !EnsureReady()) {
        // Nothing sensible to draw; a loud colour shows the fault on screen.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    Frame frame;
    Gather(world, frame);
    std::vector<Camera*> cameras;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (Visible(c)) cameras.push_back(c);
    }
    // Texture cameras go first so that a screen camera can show their result in the same frame:
    // one with a texture and depth 5 still precedes a screen camera with depth -1. The stable sort
    // keeps the found order at equal depth.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aTexture = a->targetTexture != nullptr;
        const bool bTexture = b->targetTexture != nullptr;
        if (aTexture != bTexture) return aTexture;
        return a->depth < b->depth;
    });
    // Without a screen camera no one would clear framebuffer 0, and its old contents would remain
    // visible.
    const bool anyOnScreen = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
    if (!anyOnScreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        // glClear obeys the scissor box and the depth mask, so both are opened up before clearing
        // the whole window.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : cameras) RenderCamera(frame, *camera, width, height);
    RestoreState(width, height);
}

// Drops what could not draw for any camera: meshes without data, lines with fewer than two points,
// empty particle systems. Layers and the frustum differ per camera and are tested in RenderCamera.
void SceneRenderer::Gather(World& world, Frame& frame) {
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (Visible(r) && r->mesh) frame.meshes.push_back(r);
    }
    for (LineRenderer* r : world.FindObjectsOfType<LineRenderer>()) {
        if (Visible(r) && r->positionCount() >= 2) frame.lines.push_back(r);
    }
    for (ParticleSystem* r : world.FindObjectsOfType<ParticleSystem>()) {
        if (Visible(r) && r->particleCount() > 0) frame.particles.push_back(r);
    }
    for (Light* l : world.FindObjectsOfType<Light>()) {
        // A light without intensity would otherwise take up one of the limited light slots.
        if (Visible(l) && l->intensity > 0.0f) frame.lights.push_back(l);
    }
}

// Gathers the world afresh and draws the given camera even if it is disabled, since only
// RenderFrame tests that. stats_ is not reset, so the counts add to those already there.
void SceneRenderer::RenderCameraNow(World& world, Camera& camera, int screenWidth, int screenHeight) {
    if (!Gpu::IsLive(generation_) || !EnsureReady()) return;
    currentProgram_ = nullptr;
    Frame frame;
    Gather(world, frame);
    RenderCamera(frame, camera, screenWidth, screenHeight);
    RestoreState(screenWidth, screenHeight);
}

void SceneRenderer::RenderCamera(Frame& frame, Camera& camera, int screenWidth, int screenHeight) {
    glm::ivec2 size(screenWidth, screenHeight);
    GLuint framebuffer = 0;
    if (camera.targetTexture) {
        framebuffer = camera.targetTexture->GlFramebuffer();
        // Without a framebuffer to draw into, the camera is skipped and not counted.
        if (framebuffer == 0) return;
        size = {camera.targetTexture->width(), camera.targetTexture->height()};
    }
    // The rectangle is given in fractions of the target. Both corners are clamped on their own, so
    // a part beyond the edge is cut off and not pushed inside: x = -0.25 with width 0.5 on 800
    // pixels gives a viewport from 0 to 200.
    const glm::vec2 lo = glm::clamp(glm::vec2(camera.rect.x, camera.rect.y), 0.0f, 1.0f) * glm::vec2(size);
    const glm::vec2 hi = glm::clamp(glm::vec2(camera.rect.x + camera.rect.z, camera.rect.y + camera.rect.w), 0.0f, 1.0f) *
                         glm::vec2(size);
    const glm::ivec4 viewport(static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(lo.y)),
                              static_cast<int>(std::lround(hi.x - lo.x)), static_cast<int>(std::lround(hi.y - lo.y)));
    // An empty viewport shows nothing, and a zero height would break the aspect division below.
    if (viewport.z <= 0 || viewport.w <= 0) return;
    ++stats_.cameras;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // glClear ignores the viewport, so the scissor box is what confines the clear to this camera's
    // rectangle and spares cameras drawn earlier beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glDepthMask(GL_TRUE);
    // With any other flag neither colour nor depth is cleared, and the camera draws on top of what
    // is there.
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const glm::vec4& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two surfaces at the same depth the one drawn later is seen.
    glDepthFunc(GL_LEQUAL);

    const float aspect = static_cast<float>(viewport.z) / static_cast<float>(viewport.w);
    frame.viewProjection = camera.ProjectionMatrix(aspect) * camera.worldToCameraMatrix();
    frame.cameraPosition = camera.transform()->position();
    // The programs still hold the previous camera's matrices and lights; clearing the slots makes
    // UseProgram upload them again.
    for (auto& c : frame.configured) c = nullptr;
    const Frustum frustum(frame.viewProjection);
    ViewInfo view;
    view.position = frame.cameraPosition;
    view.forward = camera.transform()->forward();
    view.right = camera.transform()->right();
    view.up = camera.transform()->up();
    view.orthographic = camera.orthographic;

    // Lights: directional ones first, then the brightest, at most kMaxLights.
    frame.cameraLights.clear();
    // A light counts when its mask shares at least one layer with the camera's.
    for (Light* l : frame.lights) {
        if (l->cullingMask & camera.cullingMask) frame.cameraLights.push_back(l);
    }
    std::stable_sort(frame.cameraLights.begin(), frame.cameraLights.end(), [](const Light* a, const Light* b) {
        const bool ad = a->type == LightType::Directional;
        const bool bd = b->type == LightType::Directional;
        if (ad != bd) return ad;
        return a->intensity > b->intensity;
    });
    // The sort put the dimmest non-directional lights at the end, so they are cut first.
    // UseProgram copies the list into arrays of kMaxLights entries and relies on this limit.
    if (frame.cameraLights.size() > static_cast<std::size_t>(Light::kMaxLights)) frame.cameraLights.resize(Light::kMaxLights);
    frame.lightVolumes.clear();
    // Instances get their light lists from these volumes while UseProgram uploads cameraLights, so
    // both must be in the same final order, after sorting and cutting.
    for (const Light* l : frame.cameraLights) frame.lightVolumes.push_back(LightVolume::Of(*l));

    // Mesh batches: opaque ones grouped by material and mesh, transparent ones one by one.
    std::map<std::tuple<const Material*, const Mesh*, int, int, int>, Batch> opaque;
    std::vector<Batch> transparent;
    for (MeshRenderer* r : frame.meshes) {
        if (!camera.Sees(r->gameObject()->layer())) continue;
        const Bounds bounds = r->WorldBounds();
        // The box is tested as the sphere around it: extents of (3, 4, 0) give a radius of 5.
        if (!frustum.Touches(bounds.center, glm::length(bounds.extents))) {
            ++stats_.meshesCulled;
            continue;
        }
        ++stats_.meshesDrawn;
        const glm::mat4 model = r->transform()->localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
        // A scale of 2 along x multiplies the normal's x by 0.5.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        Instance instance;
        std::copy_n(glm::value_ptr(model), 16, instance.model);
        std::copy_n(glm::value_ptr(normal), 9, instance.normal);
        // Each object's own list of the lights that reach it.
        instance.lights = LightSelection::PackedList(frame.lightVolumes, r->gameObject()->layer(),
                                                     shortcuts_ ? bounds : LightSelection::Everywhere());
        // Sub-meshes beyond the material list are not drawn: three sub-meshes with two materials
        // draw two. An empty list still draws the first one, with the default material.
        const int subMeshes = std::min(r->mesh->subMeshCount(), static_cast<int>(std::max<std::size_t>(r->materials.size(), 1)));
        for (int s = 0; s < subMeshes; ++s) {
            std::shared_ptr<Material> material =
                static_cast<std::size_t>(s) < r->materials.size() ? r->materials[static_cast<std::size_t>(s)] : nullptr;
            if (!material) material = DefaultMaterial();
            if (material->isTransparent()) {
                // Each transparent surface stays a batch of its own so that it can be sorted by
                // distance. The trailing 0 is firstInstance, which append sets later.
                Batch b{r->mesh, s, -1, -1, material, {instance}, glm::length(bounds.center - frame.cameraPosition), 0};
                transparent.push_back(std::move(b));
                continue;
            }
            // Adds one instance to the batch with the same material, mesh, sub-mesh and chunk
            // range, making the batch if needed. Lights are not part of the key because each
            // instance carries its own, so objects lit differently can still share a draw.
            const auto add = [&](int chunk, int lastChunk, const Instance& entry, const Bounds& box) {
                Batch& b = opaque[{material.get(), r->mesh.get(), s, chunk, lastChunk}];
                // Looking up a new key creates an empty batch, recognised by its missing mesh.
                if (!b.mesh) {
                    b.mesh = r->mesh;
                    b.subMesh = s;
                    b.chunk = chunk;
                    b.lastChunk = lastChunk;
                    b.material = material;
                }
                b.instances.push_back(entry);
                b.distances.push_back(glm::length(box.center - frame.cameraPosition));
            };
            // A large opaque surface goes chunk by chunk, each culled and lit on its own (the
            // order of its triangles does not matter behind the depth test).
            GpuMesh& gpu = r->mesh->EnsureGpu();
            const auto slot = static_cast<std::size_t>(s);
            // A mesh that does not sync, or has no chunk list for this sub-mesh, leaves this null
            // and is drawn whole.
            const std::vector<MeshChunk>* chunks =
                gpu.Sync(*r->mesh) && slot < gpu.subMeshChunks.size() ? &gpu.subMeshChunks[slot] : nullptr;
            if (!shortcuts_ || !chunks || chunks->empty()) {
                add(-1, -1, instance, bounds);
                continue;
            }
            // Neighbouring chunks with the same lamps make one draw: their triangles follow each
            // other in the index buffer.
            Instance part = instance;
            Bounds run;
            int runFirst = -1;
            // Closes the open run at the given chunk. With no run open it does nothing, so several
            // culled chunks in a row are harmless.
            const auto endRun = [&](int last) {
                if (runFirst >= 0) add(runFirst, last, part, run);
                runFirst = -1;
            };
            // Say chunks 0 and 1 have lights A, 2 has B, 3 is out of view and 4 has B. The runs
            // become 0–1, 2–2 and 4–4: chunk 3 has to end a run, because a run is drawn as one
            // unbroken index range.
            for (std::size_t c = 0; c < chunks->size(); ++c) {
                const int index = static_cast<int>(c);
                const Bounds box = (*chunks)[c].bounds.Transformed(model);
                if (!frustum.Touches(box.center, glm::length(box.extents))) {
                    endRun(index - 1);
                    continue;
                }
                const std::uint32_t lights = LightSelection::PackedList(frame.lightVolumes, r->gameObject()->layer(), box);
                // part.lights belongs to the open run. Before the first run it holds the whole
                // object's list, which is why runFirst is tested first.
                if (runFirst >= 0 && lights == part.lights) {
                    run = run.Enclosing(box);
                    continue;
                }
                // The old run must be added before part and run are overwritten, since endRun
                // reads both by reference.
                endRun(index - 1);
                runFirst = index;
                part.lights = lights;
                run = box;
            }
            // The last run has no following chunk to close it.
            endRun(static_cast<int>(chunks->size()) - 1);
        }
    }
    // Blending needs the farther surface in place first. The distance is measured to the centre of
    // the bounds, one value per surface.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Batch& a, const Batch& b) { return a.distance > b.distance; });
    // Opaque surfaces front to back, within and across batches, so hidden pixels fail the depth
    // test before they are shaded (this matters most on software rasterisers).
    std::vector<Batch*> opaqueOrder;
    for (auto& entry : opaque) {
        Batch& b = entry.second;
        std::vector<std::size_t> order(b.instances.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Sorts indices instead of instances, so that the separate distances list can supply the
        // keys.
        std::sort(order.begin(), order.end(), [&b](std::size_t x, std::size_t y) { return b.distances[x] < b.distances[y]; });
        std::vector<Instance> sorted;
        sorted.reserve(order.size());
        for (std::size_t i : order) sorted.push_back(b.instances[i]);
        b.instances = std::move(sorted);
        // distances keeps its old order, so the nearest value is reached through the index list. A
        // batch is created together with its first instance and is never empty here.
        b.distance = b.distances[order.front()];
        // Pointers into the map stay valid because nothing is inserted after this point and map
        // nodes do not move.
        opaqueOrder.push_back(&b);
    }
    std::stable_sort(opaqueOrder.begin(), opaqueOrder.end(), [](const Batch* a, const Batch* b) { return a->distance < b->distance; });

    // One upload of every instance of this camera.
    std::vector<float> instanceData;
    std::size_t count = 0;
    // Records where the batch begins in the shared buffer, counted in instances: batches of 3, 1
    // and 2 start at 0, 3 and 4.
    auto append = [&](Batch& b) {
        b.firstInstance = count;
        for (const Instance& i : b.instances) {
            instanceData.insert(instanceData.end(), i.model, i.model + 16);
            instanceData.insert(instanceData.end(), i.normal, i.normal + 9);
            // Carries the bits over unchanged for the integer attribute in DrawMeshBatch;
            // converting the number to float would lose digits above 2^24.
            instanceData.push_back(std::bit_cast<float>(i.lights));
        }
        count += b.instances.size();
    };
    for (Batch* b : opaqueOrder) append(*b);
    for (Batch& b : transparent) append(b);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Gives the buffer new storage for each camera, so draws already issued for an earlier camera
    // keep the data they refer to.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(), GL_STREAM_DRAW);

    // Lines and particles, one vertex list per material.
    std::map<const Material*, ImmediateBatch> immediateOpaque;
    std::map<const Material*, ImmediateBatch> immediateTransparent;
    // Finds or makes the vertex list of a material, in the group for its blending. The key is a
    // bare pointer, and the shared pointer in the batch keeps the material alive until it is
    // drawn.
    auto immediateFor = [&](const std::shared_ptr<Material>& material) -> ImmediateBatch& {
        auto& group = material->isTransparent() ? immediateTransparent : immediateOpaque;
        ImmediateBatch& b = group[material.get()];
        if (!b.material) b.material = material;
        return b;
    };
    for (LineRenderer* line : frame.lines) {
        // Lines and particles are filtered by layer only, not by the frustum, so their counts
        // include ones outside the view.
        if (!camera.Sees(line->gameObject()->layer())) continue;
        ++stats_.lines;
        line->BuildGeometry(view, immediateFor(line->material ? line->material : DefaultLineMaterial()).vertices);
    }
    for (ParticleSystem* system : frame.particles) {
        if (!camera.Sees(system->gameObject()->layer())) continue;
        stats_.particles += system->particleCount();
        system->BuildGeometry(view, immediateFor(system->material ? system->material : DefaultParticleMaterial()).vertices);
    }
    std::vector<ImmediateVertex> immediateData;
    // Both groups end up in one buffer; first is counted in vertices, as glDrawArrays expects, not
    // in bytes.
    for (auto* group : {&immediateOpaque, &immediateTransparent}) {
        for (auto& entry : *group) {
            entry.second.first = immediateData.size();
            immediateData.insert(immediateData.end(), entry.second.vertices.begin(), entry.second.vertices.end());
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, immediateBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(immediateData.size() * sizeof(ImmediateVertex)), immediateData.data(),
                 GL_STREAM_DRAW);

    // The opaque pass goes to the graphics card in parts, so that it draws the first ones while the
    // later ones are still being prepared (a software rasteriser waits for the whole frame else).
    long long submitted = stats_.triangles;
    for (Batch* b : opaqueOrder) {
        DrawMeshBatch(*b, frame);
        // Counts the triangles since the last flush: batches of 25000 and 20000 lead to a flush
        // after the second, and the count starts over.
        if (stats_.triangles - submitted >= kTrianglesPerSubmission) {
            glFlush();
            submitted = stats_.triangles;
        }
    }
    for (auto& entry : immediateOpaque) DrawImmediate(entry.second, frame);
    // The opaque draws have filled the depth buffer by now, so transparent ones are hidden behind
    // them correctly. Transparent lines and particles follow all transparent meshes, grouped by
    // material and not ordered by distance.
    for (Batch& b : transparent) DrawMeshBatch(b, frame);
    for (auto& entry : immediateTransparent) DrawImmediate(entry.second, frame);
    // The last transparent draw may have left depth writing off, which would block the next depth
    // clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::UseProgram(ShaderProgram& program, Frame& frame) {
    if (currentProgram_ != &program) {
        glUseProgram(program.id());
        currentProgram_ = &program;
    }
    // The slot comes from the address, so the program must be an element of programs_.
    const auto slot = static_cast<std::size_t>(&program - programs_.data());
    if (frame.configured[slot] == &program) return;
    frame.configured[slot] = &program;
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(RenderSettings::ambientLight));
    glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(RenderSettings::fogColor));
    // Texture unit 0, the one ApplyMaterial activates.
    glUniform1i(program.Uniform("uTexture"), 0);
    // Slots from kLitPrograms on are the unlit and immediate programs, which get no light data.
    if (slot >= kLitPrograms) return;
    glm::vec4 position[Light::kMaxLights];
    glm::vec4 direction[Light::kMaxLights];
    glm::vec4 color[Light::kMaxLights];
    float inner[Light::kMaxLights];
    const int n = static_cast<int>(frame.cameraLights.size());
    for (int i = 0; i < n; ++i) {
        const Light& l = *frame.cameraLights[static_cast<std::size_t>(i)];
        const float type = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
        // spotAngle is the full cone in degrees. An angle of 60 gives a half of 30° and an outer
        // cosine of 0.866; the inner edge lies at 24° with 0.914. The limit of 179 keeps the half
        // angle below 90°, so its cosine stays positive.
        const float half = glm::radians(std::clamp(l.spotAngle, 0.0f, 179.0f) * 0.5f);
        position[i] = glm::vec4(l.transform()->position(), type);
        direction[i] = glm::vec4(glm::normalize(l.transform()->forward()), std::cos(half));
        // The floor of 0.001 keeps a zero or negative range from reaching the shader.
        color[i] = glm::vec4(l.color * l.intensity, std::max(l.range, 1e-3f));
        // A soft edge over the outer fifth of the cone.
        inner[i] = std::cos(half * 0.8f);
    }
    glUniform1i(program.Uniform("uLightCount"), n);
    // Without lights the arrays are unfilled, and the count of 0 is all that is uploaded.
    if (n > 0) {
        glUniform4fv(program.Uniform("uLightPosition"), n, glm::value_ptr(position[0]));
        glUniform4fv(program.Uniform("uLightDirection"), n, glm::value_ptr(direction[0]));
        glUniform4fv(program.Uniform("uLightColor"), n, glm::value_ptr(color[0]));
        glUniform1fv(program.Uniform("uLightInner"), n, inner);
    }
}

// Runs for each draw and writes to the bound program, so UseProgram has to come first.
void SceneRenderer::ApplyMaterial(ShaderProgram& program, const Material& material) {
    glUniform4fv(program.Uniform("uColor"), 1, glm::value_ptr(material.color));
    glUniform3fv(program.Uniform("uEmissive"), 1, glm::value_ptr(material.emissive));
    glUniform1f(program.Uniform("uSpecular"), material.specular);
    const glm::vec4 textureTransform(material.textureScale, material.textureOffset);
    glUniform4fv(program.Uniform("uTextureTransform"), 1, glm::value_ptr(textureTransform));
    // Mode 0 means no fog, 1 linear, 2 exponential and 3 the remaining mode. It is chosen per draw
    // because a material can opt out of the global fog.
    float mode = 0.0f;
    if (material.fog && RenderSettings::fog) {
        mode = RenderSettings::fogMode == FogMode::Linear ? 1.0f : RenderSettings::fogMode == FogMode::Exponential ? 2.0f : 3.0f;
    }
    glUniform4f(program.Uniform("uFog"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity, mode);
    glActiveTexture(GL_TEXTURE0);
    GLuint texture = material.mainTexture ? material.mainTexture->GlTexture() : 0;
    if (texture == 0) texture = white_->GlTexture();
    glBindTexture(GL_TEXTURE_2D, texture);
    ApplyBlend(material);
}

// GL state persists between draws, so each case sets both blending and depth writing instead of
// relying on the draw before.
void SceneRenderer::ApplyBlend(const Material& material) {
    switch (material.renderMode) {
        case RenderMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case RenderMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage builds up in the target: 0.5 drawn over
            // 0.5 gives 0.5 + 0.5 × 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Depth is still tested but not written, so a transparent surface does not hide one
            // drawn after it.
            glDepthMask(GL_FALSE);
            break;
        case RenderMode::Additive:
            glEnable(GL_BLEND);
            // Adds the colour weighted by its alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void SceneRenderer::DrawMeshBatch(Batch& batch, Frame& frame) {
    GpuMesh& gpu = batch.mesh->EnsureGpu();
    // Syncs again because transparent batches reach this point without an earlier sync; a mesh
    // that fails is left out.
    if (!gpu.Sync(*batch.mesh)) return;
    const auto s = static_cast<std::size_t>(batch.subMesh);
    if (s >= gpu.subMeshCounts.size() || gpu.subMeshCounts[s] == 0) return;
    std::uint32_t first = gpu.subMeshOffsets[s];
    std::uint32_t count = gpu.subMeshCounts[s];
    if (batch.chunk >= 0) {
        // A run of chunks: they lie one after the other in the index buffer.
        const auto c = static_cast<std::size_t>(batch.chunk);
        const auto last = static_cast<std::size_t>(batch.lastChunk);
        if (s >= gpu.subMeshChunks.size() || last >= gpu.subMeshChunks[s].size() || c > last) return;
        first = gpu.subMeshChunks[s][c].first;
        // The count runs from the start of the first chunk to the end of the last. With 300
        // indices per chunk, a run of chunks 1 to 2 starts at 300 and has 600 + 300 - 300 = 600
        // indices.
        count = gpu.subMeshChunks[s][last].first + gpu.subMeshChunks[s][last].count - first;
    }
    // The program variant that leaves out what this draw does not use.
    const bool textured = !shortcuts_ || batch.material->mainTexture;
    const bool coloured = !shortcuts_ || !batch.mesh->colors().empty();
    // Unlit adds 4, a texture 1 and vertex colours 2, so an unlit, textured mesh with colours uses
    // slot 7. With the shortcuts off only slots 3 and 7 occur.
    const std::size_t variant = (batch.material->lit ? 0 : kLitPrograms) + (textured ? 1 : 0) + (coloured ? 2 : 0);
    ShaderProgram& program = programs_[variant];
    UseProgram(program, frame);
    ApplyMaterial(program, *batch.material);
    if (batch.material->doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Clockwise triangles count as front faces here, the opposite of the GL default that
        // RestoreState puts back.
        glFrontFace(GL_CW);
    }
    glBindVertexArray(gpu.vao);
    // Each pointer call below captures the buffer bound now and stores it in the mesh's vertex
    // array.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // OpenGL 3.3 has no draw call with a starting instance, so the attribute pointers are shifted
    // instead: firstInstance 3 gives an offset of 312 bytes. They have to be set again for each
    // batch.
    const std::size_t base = batch.firstInstance * static_cast<std::size_t>(stride);
    // A 4×4 matrix attribute occupies four locations, one per column. The divisor of 1 moves to
    // the next matrix per instance and not per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + i, 1);
    }
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(8 + i);
        glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + (16 + i * 3) * sizeof(float)));
        glVertexAttribDivisor(8 + i, 1);
    }
    glEnableVertexAttribArray(11);
    // The integer form of the call hands the bits over as they are; the float form would convert
    // them.
    glVertexAttribIPointer(11, 1, GL_UNSIGNED_INT, stride, reinterpret_cast<void*>(base + 25 * sizeof(float)));
    glVertexAttribDivisor(11, 1);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(batch.instances.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(count / 3) * static_cast<long long>(batch.instances.size());
}

void SceneRenderer::DrawImmediate(ImmediateBatch& batch, Frame& frame) {
    // A line or particle system can open a batch and yet add no vertices.
    if (batch.vertices.empty()) return;
    ShaderProgram& program = programs_[kImmediateProgram];
    UseProgram(program, frame);
    ApplyMaterial(program, *batch.material);
    // These triangles are shown from both sides, whatever the material's doubleSided says.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(immediateVao_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.vertices.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(batch.vertices.size() / 3);
}

// Returns to plain settings for whatever draws next in this context. currentProgram_ is cleared
// along with the binding, otherwise UseProgram could skip a bind that is needed.
void SceneRenderer::RestoreState(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    currentProgram_ = nullptr;
}

// Creating the scene renderer does not build its shaders or buffers yet; EnsureReady does that at
// the first draw.
std::unique_ptr<FrameRenderer> CreateFrameRenderer(bool headless) {
    if (headless) return std::make_unique<NullRenderer>();
    return std::make_unique<SceneRenderer>();
}

}  // namespace Engine
