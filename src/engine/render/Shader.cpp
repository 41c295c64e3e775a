/*
 * Assembles GLSL source for a named program and turns source text into a linked OpenGL program.
 * Vertex and Fragment join a version line, the defines read from the program name and a shared
 * body, so a few sources yield every variant. ShaderProgram::Build compiles both stages, links
 * them and records the context generation, which Release checks before it deletes anything.
 * Uniform keeps looked-up locations in a map that Build and Release empty, because a location
 * belongs to one linked program.
 */
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/render/GpuResources.h"

namespace Engine {
namespace ShaderSource {
namespace {

// Vertex inputs: 0 position, 1 normal, 2 uv, 3 colour; per instance 4..7 the model matrix,
// 8..10 the normal matrix and 11 the packed list of the lights that reach the object.
const char* kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in uint aLights;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;
out vec3 vWorldPosition;
out vec3 vNormal;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef VERTEX_COLOR
out vec4 vColor;
#endif
flat out uint vLights;
void main() {
    vLights = aLights;
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
#ifdef TEXTURED
    vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
#endif
#ifdef VERTEX_COLOR
    vColor = aColor;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Takes positions that are already in world space, so it reads no model or normal matrix. It is
// linked with the same kFragment as the mesh shader and therefore writes outputs of the same names
// and types. The zero light list and the fixed normal have no effect on the picture, since Defines
// never sets LIT for "immediate".
const char* kImmediateVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out uint vLights;
void main() {
    vLights = 0u;
    vWorldPosition = aPosition;
    vNormal = vec3(0.0, 0.0, -1.0);
    vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Light arrays: position and type (0 directional, 1 point, 2 spot); direction and the cosine of
// the cone's outer edge; colour times intensity and range; the cosine of the cone's inner edge.
const char* kFragment = R"(
precision highp float;
const int kMaxLights = 8;
in vec3 vWorldPosition;
in vec3 vNormal;
#ifdef TEXTURED
in vec2 vUv;
#endif
#ifdef VERTEX_COLOR
in vec4 vColor;
#endif
flat in uint vLights;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uSpecular;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];
uniform vec4 uLightDirection[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform float uLightInner[kMaxLights];
layout(location = 0) out vec4 fragColor;

float FogFactor(float distance) {
    if (uFog.w < 0.5) return 1.0;
    if (uFog.w < 1.5) return clamp((uFog.y - distance) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
    if (uFog.w < 2.5) return clamp(exp(-uFog.z * distance), 0.0, 1.0);
    float d = uFog.z * distance;
    return clamp(exp(-d * d), 0.0, 1.0);
}

#ifdef LIT
// One light's diffuse and highlight, added to the sums.
void AddLight(vec3 n, vec3 toEye, vec3 l, float attenuation, vec3 color, inout vec3 diffuse, inout vec3 specular) {
    float lambert = dot(n, l);
    if (lambert <= 0.0) return;
    diffuse += color * (lambert * attenuation);
    vec3 h = normalize(l + toEye);
    // The highlight's power of 32 by squaring: far cheaper than pow() on a software rasteriser.
    float s = max(dot(n, h), 0.0);
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    specular += color * (s * uSpecular * attenuation);
}

int LightIndex(int k) { return int((vLights >> uint(4 + 3 * k)) & 7u); }
#endif

void main() {
    // Without a texture or vertex colours their factor is 1: the variant leaves out its work.
    vec4 base = uColor;
#ifdef VERTEX_COLOR
    base *= vColor;
#endif
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    // Only the object's own lights: the count in bits 0-3, 3 bits per index from bit 4, and in bits
    // 28-31 how many of them, at the front, are directional. Each kind has its own loop, so that no
    // light pays for the other kind's work (many rasterisers run both sides of a branch).
    int count = min(int(vLights & 15u), uLightCount);
    int directional = min(int(vLights >> 28u), count);
    for (int k = 0; k < directional; ++k) {
        int i = LightIndex(k);
        AddLight(n, toEye, -uLightDirection[i].xyz, 1.0, uLightColor[i].rgb, diffuse, specular);
    }
    for (int k = directional; k < count; ++k) {
        int i = LightIndex(k);
        vec3 d = uLightPosition[i].xyz - vWorldPosition;
        float distanceSquared = dot(d, d);
        float rangeSquared = uLightColor[i].w * uLightColor[i].w;
        if (distanceSquared >= rangeSquared) continue;
        vec3 l = d * inversesqrt(max(distanceSquared, 0.000001));
        float f = 1.0 - distanceSquared / rangeSquared;
        float attenuation = f * f;
        if (uLightPosition[i].w > 1.5) {
            float c = dot(-l, uLightDirection[i].xyz);
            if (c <= uLightDirection[i].w) continue;
            attenuation *= smoothstep(uLightDirection[i].w, uLightInner[i], c);
        }
        AddLight(n, toEye, l, attenuation, uLightColor[i].rgb, diffuse, specular);
    }
    rgb = rgb * diffuse + specular;
#endif
    rgb += uEmissive;
    float fog = FogFactor(length(uCameraPosition - vWorldPosition));
    rgb = mix(uFogColor, rgb, fog);
    fragColor = vec4(rgb, base.a);
}
)";

}  // namespace

// GLSL requires #version ahead of everything but white space and comments, so callers must put
// this line in front of the defines and the body.
std::string VersionLine(ShaderDialect dialect) {
    return dialect == ShaderDialect::Es30 ? "#version 300 es\n" : "#version 330 core\n";
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each name is also the input that Defines takes apart, so a new spelling here must
// still match its searches.
const std::vector<std::string>& ProgramNames() {
    static const std::vector<std::string> names = {
        "lit", "lit+texture", "lit+color", "lit+texture+color",
        "unlit", "unlit+texture", "unlit+color", "unlit+texture+color", "immediate"};
    return names;
}

namespace {
// The defines of a program name: its base and the parts it draws with.
std::string Defines(const std::string& program, bool fragment) {
    // "immediate" has no suffix, yet its vertex shader always writes vUv and vColor. Both defines
    // are forced on so that the fragment stage reads them.
    const bool immediate = program == "immediate";
    std::string defines;
    // rfind with position 0 matches only at the very start: "lit+color" gets LIT, while
    // "unlit+color", which has "lit" at index 2, does not. Only the fragment stage needs it,
    // because the vertex bodies have no LIT branch.
    if (fragment && program.rfind("lit", 0) == 0) defines += "#define LIT 1\n";
    // The parts are searched anywhere in the name. "lit+texture" as a fragment shader thus gets
    // LIT and TEXTURED but not VERTEX_COLOR.
    if (immediate || program.find("+texture") != std::string::npos) defines += "#define TEXTURED 1\n";
    if (immediate || program.find("+color") != std::string::npos) defines += "#define VERTEX_COLOR 1\n";
    return defines;
}
}  // namespace

std::string Vertex(const std::string& program, ShaderDialect dialect) {
    // The defines must come before the body, whose #ifdef lines test them. Vertex and Fragment
    // have to be given the same program name: a fragment input such as vUv without a matching
    // vertex output makes the link fail.
    return VersionLine(dialect) + Defines(program, false) + (program == "immediate" ? kImmediateVertex : kMeshVertex);
}

std::string Fragment(const std::string& program, ShaderDialect dialect) {
    return VersionLine(dialect) + Defines(program, true) + kFragment;
}

}  // namespace ShaderSource

ShaderProgram::~ShaderProgram() { Release(); }

// A second call does nothing to OpenGL, since program_ is 0 after the first; the destructor may
// therefore follow an explicit Release.
void ShaderProgram::Release() {
    // The program dies with its context; only a live context gets a delete call.
    if (program_ != 0 && Gpu::IsLive(generation_)) glDeleteProgram(program_);
    program_ = 0;
    uniforms_.clear();
}

namespace {
// On success the caller owns the shader and must delete it. On failure the shader is already
// deleted and set to 0, and error names the stage followed by the driver's log.
bool Compile(GLenum kind, const std::string& source, GLuint& shader, std::string& error) {
    shader = glCreateShader(kind);
    const char* text = source.c_str();
    // The null length array tells OpenGL to read up to the terminating zero. It copies the text
    // during the call, so source need not outlive it.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero and is 0 when there is no log. Keeping at
    // least one zeroed byte makes log.data() a valid, empty string in that case.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    shader = 0;
    return false;
}
}  // namespace

// The members change only after a successful link, so a failed Build leaves program_, generation_
// and the cached locations as they were.
bool ShaderProgram::Build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error) {
    GLuint vs = 0, fs = 0;
    if (!Compile(GL_VERTEX_SHADER, vertexSource, vs, error)) return false;
    if (!Compile(GL_FRAGMENT_SHADER, fragmentSource, fs, error)) {
        // Compile has cleaned up the failed fragment shader itself, but the vertex shader from the
        // step before would leak.
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program. Doing this
    // before the status check covers both the success and the failure path.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    // Ties the program to the context it was made in, so that Release can tell whether the number
    // still means this program.
    generation_ = Gpu::Generation();
    // A new link may place the same uniform elsewhere, so old locations must not survive it.
    uniforms_.clear();
    return true;
}

int ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int location = glGetUniformLocation(program_, name);
    // A result of -1 is stored too, so a uniform the variant lacks or the driver removed is asked
    // for only once. OpenGL ignores writes to location -1.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace Engine
