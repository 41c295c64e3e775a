// spatium_render_bench [--frames N] [--width W] [--height H] [--screenshot PATH]
// Renders a stress scene (500 lit objects, 8 lights, 20 particle systems, 50 line renderers) in a
// hidden window and prints milliseconds per frame: the median, fastest and 90th percentile of
// frames waited for with glFinish (world update, drawing and buffer swap), the medians of their
// parts (update; update and submission, with the main thread's processor time; until drawn), and
// the mean in the app's loop, which does not wait within the frame (run after the screenshot, so
// that the screenshot shows the same moment as ever). Then the draw calls per frame and, where the
// driver counts them, the pipeline statistics of a frame.
// Run with SDL_VIDEODRIVER=offscreen when there is no display.
#include <epoxy/gl.h>

#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/StressScene.h"

using namespace Engine;

namespace {

// What the driver did for one frame, where it can count it: vertex shader runs, primitives before
// and after clipping and culling, fragment shader runs.
void PrintPipelineStatistics(SceneRenderer& renderer, World& world, App& app) {
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return;
    const GLenum targets[] = {GL_VERTICES_SUBMITTED_ARB, GL_VERTEX_SHADER_INVOCATIONS_ARB, GL_CLIPPING_INPUT_PRIMITIVES_ARB,
                              GL_CLIPPING_OUTPUT_PRIMITIVES_ARB, GL_FRAGMENT_SHADER_INVOCATIONS_ARB};
    GLuint queries[5];
    glGenQueries(5, queries);
    for (int i = 0; i < 5; ++i) glBeginQuery(targets[i], queries[i]);
    renderer.RenderFrame(world, app.width(), app.height());
    for (int i = 0; i < 5; ++i) glEndQuery(targets[i]);
    GLuint64 value[5] = {};
    for (int i = 0; i < 5; ++i) glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &value[i]);
    glDeleteQueries(5, queries);
    std::printf("pipeline per frame: %llu vertices submitted, %llu vertex shader runs, %llu primitives in, %llu after clipping and culling, %llu fragment shader runs\n",
                static_cast<unsigned long long>(value[0]), static_cast<unsigned long long>(value[1]), static_cast<unsigned long long>(value[2]),
                static_cast<unsigned long long>(value[3]), static_cast<unsigned long long>(value[4]));
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    AppOptions options;
    std::string screenshot;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--width") options.width = std::atoi(argv[i + 1]);
        else if (flag == "--height") options.height = std::atoi(argv[i + 1]);
        else if (flag == "--screenshot") screenshot = argv[i + 1];
    }
    App app(options);
    std::string error;
    if (!app.Initialise(error)) {
        std::fprintf(stderr, "spatium_render_bench: %s\n", error.c_str());
        return 1;
    }
    SceneRenderer renderer;
    World world;
    RegisterStressScene(world);
    world.LoadScene(kStressScene);
    world.RunFrame(1.0f / 60.0f);
    world.RunFrame(1.0f / 60.0f);

    // Processor time of all threads (the software rasteriser's too): a figure that a busy machine
    // disturbs less than the wall clock.
    auto cpuNow = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    };
    // Processor time of this thread alone: the driver prepares vertices and triangles here, so
    // this is the part of the frame that more rasteriser threads cannot shorten.
    auto threadNow = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    double cpuStart = 0.0;
    std::vector<double> milliseconds;
    std::vector<double> updateMilliseconds;
    std::vector<double> cpuMilliseconds;  // until the renderer returned, before waiting for the GPU
    std::vector<double> finishMilliseconds;  // until the drawing was done, before the buffer swap
    std::vector<double> mainThreadMilliseconds;  // processor time of this thread for update and submission
    int drawCalls = 0;
    for (int i = 0; i < frames + 10; ++i) {
        if (i == 10) cpuStart = cpuNow();
        const double threadStart = threadNow();
        const auto start = std::chrono::steady_clock::now();
        world.RunFrame(1.0f / 60.0f);
        const auto updated = std::chrono::steady_clock::now();
        renderer.RenderFrame(world, app.width(), app.height());
        const auto submitted = std::chrono::steady_clock::now();
        const double threadSubmitted = threadNow();
        glFinish();
        const auto finished = std::chrono::steady_clock::now();
        SDL_GL_SwapWindow(app.window());
        const auto end = std::chrono::steady_clock::now();
        if (i >= 10) {  // after warm-up
            milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            cpuMilliseconds.push_back(std::chrono::duration<double, std::milli>(submitted - start).count());
            updateMilliseconds.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
            finishMilliseconds.push_back(std::chrono::duration<double, std::milli>(finished - start).count());
            mainThreadMilliseconds.push_back(threadSubmitted - threadStart);
        }
        drawCalls = renderer.stats().drawCalls;
    }
    const double cpuPerFrame = (cpuNow() - cpuStart) / frames;
    PrintPipelineStatistics(renderer, world, app);
    if (!screenshot.empty()) {
        renderer.RenderFrame(world, app.width(), app.height());
        app.SaveScreenshot(screenshot);
    }
    // As the app's loop runs (swap and flush, no wait for the drawing): the rasteriser's last part
    // of a frame overlaps the preparation of the next one. A mean, as frames overlap.
    glFinish();
    const auto loopStart = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        world.RunFrame(1.0f / 60.0f);
        renderer.RenderFrame(world, app.width(), app.height());
        SDL_GL_SwapWindow(app.window());
        glFlush();
    }
    glFinish();
    const double appLoop = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loopStart).count() / frames;
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = milliseconds[milliseconds.size() / 2];
    const double fastest = milliseconds.front();
    const double p90 = milliseconds[milliseconds.size() * 9 / 10];
    std::sort(cpuMilliseconds.begin(), cpuMilliseconds.end());
    const double cpu = cpuMilliseconds[cpuMilliseconds.size() / 2];
    std::sort(updateMilliseconds.begin(), updateMilliseconds.end());
    const double update = updateMilliseconds[updateMilliseconds.size() / 2];
    std::sort(finishMilliseconds.begin(), finishMilliseconds.end());
    const double finish = finishMilliseconds[finishMilliseconds.size() / 2];
    std::sort(mainThreadMilliseconds.begin(), mainThreadMilliseconds.end());
    const double mainThread = mainThreadMilliseconds[mainThreadMilliseconds.size() / 2];
    const RenderStats& s = renderer.stats();
    std::printf("render stress %dx%d, %d frames: median %.2f ms/frame (world update %.2f ms, update and submission %.2f ms of which "
                "%.2f ms processor time of the main thread, drawn %.2f ms), fastest %.2f ms, p90 %.2f ms, in the app's loop %.2f ms/frame, "
                "processor time %.2f ms/frame over all threads, %d draw calls/frame (%d meshes drawn, %d culled, %d particles, %d lines, %lld triangles)\n",
                app.width(), app.height(), frames, median, update, cpu, mainThread, finish, fastest, p90, appLoop, cpuPerFrame, drawCalls, s.meshesDrawn,
                s.meshesCulled, s.particles, s.lines, s.triangles);
    return 0;
}
