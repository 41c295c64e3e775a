#pragma once
// Shader programs. Sources are written in the part of GLSL that OpenGL 3.3 core and OpenGL ES 3.0
// share; only the first line, the version, differs between the two.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

enum class ShaderDialect { Desktop33, Es30 };

namespace ShaderSource {
std::string VersionLine(ShaderDialect dialect);
// The programs the renderer uses: "lit" and "unlit" for instanced meshes, each with "+texture"
// when the material has a texture and "+color" when the mesh has vertex colours (in that order),
// and "immediate" for lines and particles built each frame.
const std::vector<std::string>& ProgramNames();
std::string Vertex(const std::string& program, ShaderDialect dialect);
std::string Fragment(const std::string& program, ShaderDialect dialect);
}  // namespace ShaderSource

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links in the current context; false with the compiler's log in error.
    bool Build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
    unsigned id() const { return program_; }
    // Deletes the program while its context lives.
    void Release();
    // Location of a uniform, cached; -1 when the program has none of that name.
    int Uniform(const char* name);

private:
    unsigned program_ = 0;
    std::uint64_t generation_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace Engine
