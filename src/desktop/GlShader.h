#pragma once

#include <string>
#include <string_view>

namespace sky::desktop {

// Shader sources are written in the GLES 3 dialect without a version line; this
// prefixes the line the running context needs: desktop core 3.3, or GLSL ES 3.00
// for WebGL 2 in the browser.
#ifdef __EMSCRIPTEN__
inline constexpr std::string_view kShaderPrelude = "#version 300 es\n";
#else
inline constexpr std::string_view kShaderPrelude = "#version 330 core\n";
#endif

// A linked program, or 0 with the compiler's message in `error`.
unsigned CompileProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);

}  // namespace sky::desktop
