#include "App.h"

#include "MaterialWindow.h"
#include "ShadingLanguage.h"
#include "WindowState.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <cstdio>
#include <utility>

namespace {

// Runs a teardown step when the scope that started its subsystem ends, so
// that a failed start undoes exactly what had been started, in reverse order.
template <typename Step>
class AtScopeExit {
public:
    explicit AtScopeExit(Step step) : step_(std::move(step)) {}
    ~AtScopeExit() { step_(); }
    AtScopeExit(const AtScopeExit&) = delete;
    AtScopeExit& operator=(const AtScopeExit&) = delete;

private:
    Step step_;
};

int glfwStepFailed(const char* step)
{
    const char* description = nullptr;
    glfwGetError(&description);
    std::fprintf(stderr, "tilsa: %s: %s\n", step, description != nullptr ? description : "unknown error");
    return 1;
}

int guiStepFailed(const char* step)
{
    std::fprintf(stderr, "tilsa: %s\n", step);
    return 1;
}

void drawFrame(GLFWwindow* window, WindowState& state)
{
    glfwPollEvents();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    drawMaterialOptimizer(state);
    ImGui::Render();

    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(window);
}

}  // namespace

int App::run()
{
    // Declared first so that it is released after the window and GLFW.
    WindowState state;

    if (!glfwInit())
        return glfwStepFailed("could not start GLFW");
    AtScopeExit terminateGlfw([] { glfwTerminate(); });

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    GLFWwindow* window = glfwCreateWindow(800, 600, "Tilsa", nullptr, nullptr);
    if (window == nullptr)
        return glfwStepFailed("could not create a window with an OpenGL 3.2 core context");
    AtScopeExit destroyWindow([window] { glfwDestroyWindow(window); });
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    // What the driver made, which may be newer than what was asked for.
    const int contextMajor = glfwGetWindowAttrib(window, GLFW_CONTEXT_VERSION_MAJOR);
    const int contextMinor = glfwGetWindowAttrib(window, GLFW_CONTEXT_VERSION_MINOR);

    ImGui::CreateContext();
    AtScopeExit destroyContext([] { ImGui::DestroyContext(); });
    if (!IMGUI_CHECKVERSION())
        return guiStepFailed("the GUI library is not the version the program was built with");
    if (!ImGui_ImplGlfw_InitForOpenGL(window, true))
        return guiStepFailed("could not start the GUI's GLFW backend");
    AtScopeExit shutdownPlatform([] { ImGui_ImplGlfw_Shutdown(); });
    if (!ImGui_ImplOpenGL3_Init(shadingLanguageVersion(contextMajor, contextMinor)))
        return guiStepFailed("could not start the GUI's OpenGL 3 renderer");
    AtScopeExit shutdownRenderer([] { ImGui_ImplOpenGL3_Shutdown(); });

    while (!glfwWindowShouldClose(window))
        drawFrame(window, state);
    return 0;
}
