#pragma once
// Draws every enabled camera of the world: cameras with a render texture first, then the screen
// cameras, each group in increasing depth. Meshes that share a mesh and a material are drawn as one
// instanced call; lines and particles are built on the processor and drawn in one call per
// material. Transparent surfaces follow the opaque ones, back to front.
//
// It leaves framebuffer 0 bound with the full viewport, so the UI pass and screenshots that follow
// see the finished frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/app/App.h"
#include "engine/render/ImmediateVertex.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

class Camera;
class Light;
class Mesh;
class World;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshesDrawn = 0;   // mesh renderers that passed layer and frustum tests (summed over cameras)
    int meshesCulled = 0;  // outside a camera's view
    int lines = 0;
    int particles = 0;
    long long triangles = 0;
};

class SceneRenderer : public FrameRenderer {
public:
    SceneRenderer();
    ~SceneRenderer() override;

    void RenderFrame(World& world, int width, int height) override;
    // Draws one camera now, outside the frame (the model preview uses it). Leaves framebuffer 0 bound.
    void RenderCameraNow(World& world, Camera& camera, int screenWidth, int screenHeight);
    const RenderStats& stats() const { return stats_; }
    // The shortcuts that must not change the picture: each object shaded only by the lamps that
    // reach it, large surfaces in chunks, program variants without unused texture and colours.
    // On by default; off, every object pays for everything (the tests compare both pictures).
    void SetShortcuts(bool enabled) { shortcuts_ = enabled; }
    // Why the last frame could not be drawn (a shader that did not build), empty otherwise.
    const std::string& error() const { return error_; }

    // Materials used where none is set.
    static std::shared_ptr<Material> DefaultMaterial();
    static std::shared_ptr<Material> DefaultLineMaterial();
    static std::shared_ptr<Material> DefaultParticleMaterial();

private:
    struct Frame;
    struct Instance {
        float model[16];
        float normal[9];
        std::uint32_t lights;  // packed by LightSelection
    };
    struct Batch {
        std::shared_ptr<Mesh> mesh;
        int subMesh = 0;
        int chunk = -1;  // the whole sub-mesh, or a run of its chunks from chunk to lastChunk
        int lastChunk = -1;
        std::shared_ptr<Material> material;
        std::vector<Instance> instances;
        float distance = 0.0f;  // of the nearest instance (opaque) or of the surface (transparent)
        std::size_t firstInstance = 0;
        std::vector<float> distances;  // of each instance, to draw opaque ones front to back
    };
    struct ImmediateBatch {
        std::shared_ptr<Material> material;
        std::vector<ImmediateVertex> vertices;
        std::size_t first = 0;
    };

    bool EnsureReady();
    void Gather(World& world, Frame& frame);
    void RenderCamera(Frame& frame, Camera& camera, int screenWidth, int screenHeight);
    void UseProgram(ShaderProgram& program, Frame& frame);
    void ApplyMaterial(ShaderProgram& program, const Material& material);
    void ApplyBlend(const Material& material);
    void DrawMeshBatch(Batch& batch, Frame& frame);
    void DrawImmediate(ImmediateBatch& batch, Frame& frame);
    void RestoreState(int width, int height);

    std::uint64_t generation_ = 0;
    bool ready_ = false;
    std::string error_;
    // In the order of ShaderSource::ProgramNames(): four lit variants, four unlit, immediate.
    static constexpr std::size_t kLitPrograms = 4;
    static constexpr std::size_t kImmediateProgram = 8;
    static constexpr std::size_t kProgramCount = 9;
    std::array<ShaderProgram, kProgramCount> programs_;
    unsigned instanceBuffer_ = 0;
    unsigned immediateVao_ = 0;
    unsigned immediateBuffer_ = 0;
    std::unique_ptr<Texture2D> white_;
    RenderStats stats_;
    ShaderProgram* currentProgram_ = nullptr;
    bool shortcuts_ = true;
};

// The frame renderer for the app: the scene renderer with a window, the null renderer headless.
std::unique_ptr<FrameRenderer> CreateFrameRenderer(bool headless);

}  // namespace Engine
