#pragma once

// The "#version" line the GUI's OpenGL renderer puts on its shaders, for the
// context the driver actually made. The window asks for 3.2 core, and a
// driver may give exactly that or anything newer: "#version 410 core" is
// refused below OpenGL 4.1, while GLSL 1.50 is what every 3.2 core context
// compiles (the renderer then uses its GLSL 1.30 shaders, which 1.50 takes).
constexpr const char* shadingLanguageVersion(int contextMajor, int contextMinor)
{
    const bool atLeast41 = contextMajor > 4 || (contextMajor == 4 && contextMinor >= 1);
    return atLeast41 ? "#version 410 core" : "#version 150";
}
