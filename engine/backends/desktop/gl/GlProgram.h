#pragma once

#include <string>

namespace engine {

// A linked vertex + fragment shader program. Needs a current GL context for its whole life.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's message in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    // -1 for a uniform the program does not use.
    int Location(const char* uniform) const;
    unsigned id() const { return program_; }

private:
    unsigned program_ = 0;
};

}  // namespace engine
