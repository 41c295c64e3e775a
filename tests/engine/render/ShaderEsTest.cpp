// The shaders must also build as OpenGL ES 3.0 with only their version line swapped. Its own test
// program: an ES context in the same process as the desktop ones would confuse the GL dispatch.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <SDL.h>

#include "engine/render/Shader.h"

namespace Engine {
namespace {

TEST(ShaderEsTest, EveryProgramBuildsUnderOpenGlEs30) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    ASSERT_FALSE(epoxy_is_desktop_gl());
    for (const std::string& name : ShaderSource::ProgramNames()) {
        const std::string vertex = ShaderSource::Vertex(name, ShaderDialect::Es30);
        ASSERT_EQ(vertex.rfind("#version 300 es\n", 0), 0u);
        ShaderProgram program;
        std::string error;
        EXPECT_TRUE(program.Build(vertex, ShaderSource::Fragment(name, ShaderDialect::Es30), error)) << name << ": " << error;
        if (program.id() != 0) glDeleteProgram(program.id());
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace Engine
