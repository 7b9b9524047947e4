/*
 * Edits shader source as plain text, swapping the first exact match of a uniform's declaration for
 * a constant.
 */
#include "desktop/ObjectShaders.h"

namespace sky::desktop {

std::string WithConstant(std::string_view source, std::string_view declaration, std::string_view value) {
    std::string out(source);
    const std::size_t at = out.find(declaration);
    if (at == std::string::npos || declaration.substr(0, 8) != "uniform ") return out;
    // "uniform int uTexture;" -> "const int uTexture = 7;"
    std::string constant = "const " + std::string(declaration.substr(8));
    // The declaration must end in its semicolon, since the value goes in just before the last
    // character.
    constant.insert(constant.size() - 1, " = " + std::string(value));
    out.replace(at, declaration.size(), constant);
    return out;
}

std::string ObjectFragmentShader(std::string_view source, int mode) {
    // Spacing must match the shader's own line exactly, or the uniform stays.
    return WithConstant(source, "uniform int uTexture;", std::to_string(mode));
}

}  // namespace sky::desktop
