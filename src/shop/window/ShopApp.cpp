#include "ShopApp.h"

#include "RecentJobs.h"
#include "ShadingLanguage.h"
#include "ShopActions.h"
#include "ShopWindow.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <cstdio>
#include <utility>

namespace {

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

int failed(const char* step)
{
    const char* description = nullptr;
    glfwGetError(&description);
    std::fprintf(stderr, "tilsa-shop: %s%s%s\n", step, description != nullptr ? ": " : "",
                 description != nullptr ? description : "");
    return 1;
}

// The window's close button asks first where there are unsaved changes.
void closeAsked(GLFWwindow* window)
{
    auto* state = static_cast<ShopState*>(glfwGetWindowUserPointer(window));
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    request(*state, PendingAction::quit);
}

void filesDropped(GLFWwindow* window, int count, const char** paths)
{
    auto* state = static_cast<ShopState*>(glfwGetWindowUserPointer(window));
    for (int i = 0; i < count; ++i)
        state->dropped.emplace_back(paths[i]);
}

// Frames to draw after input before waiting for more: ImGui settles a
// click or a new dialog over a few frames.
constexpr int kFramesAfterInput = 30;

// While planning, or while a dialog runs beside, the window keeps drawing
// a few times a second; else it waits for input, as a desktop program
// should, and draws on for a moment after it.
void waitForInput(const ShopState& state, int& framesLeft)
{
    if (framesLeft > 0) {
        --framesLeft;
        glfwPollEvents();
        return;
    }
    const double timeout = state.worker->running() || state.chooser.asking() ? 0.05 : 0.5;
    const double start = glfwGetTime();
    glfwWaitEventsTimeout(timeout);
    if (glfwGetTime() - start < timeout * 0.9)
        framesLeft = kFramesAfterInput;
}

void drawFrame(GLFWwindow* window, ShopState& state, std::string& title, int& framesLeft)
{
    waitForInput(state, framesLeft);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    drawShop(state);
    ImGui::Render();
    if (const std::string now = windowTitle(state); now != title) {
        title = now;
        glfwSetWindowTitle(window, title.c_str());
    }
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(window);
}

}  // namespace

int runShop(const std::string& file)
{
    ShopState state;
    state.recent = recentJobs();
    if (!file.empty())
        takeFile(state, file);

    if (!glfwInit())
        return failed("could not start GLFW");
    AtScopeExit terminate([] { glfwTerminate(); });
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    std::string title = windowTitle(state);
    GLFWwindow* window = glfwCreateWindow(1000, 700, title.c_str(), nullptr, nullptr);
    if (window == nullptr)
        return failed("could not create a window with an OpenGL 3.2 core context");
    AtScopeExit destroy([window] { glfwDestroyWindow(window); });
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    glfwSetWindowUserPointer(window, &state);
    glfwSetWindowCloseCallback(window, closeAsked);
    glfwSetDropCallback(window, filesDropped);

    // The layout is the user's, kept with their settings, never in the
    // folder the program was started from; ImGui writes it as its context
    // ends, so the name outlives the context.
    const std::string layout = layoutFile();
    ImGui::CreateContext();
    AtScopeExit destroyContext([] { ImGui::DestroyContext(); });
    ImGui::GetIO().IniFilename = layout.empty() ? nullptr : layout.c_str();
    if (!ImGui_ImplGlfw_InitForOpenGL(window, true))
        return failed("could not start the GUI's GLFW backend");
    AtScopeExit shutdownPlatform([] { ImGui_ImplGlfw_Shutdown(); });
    const int major = glfwGetWindowAttrib(window, GLFW_CONTEXT_VERSION_MAJOR);
    const int minor = glfwGetWindowAttrib(window, GLFW_CONTEXT_VERSION_MINOR);
    if (!ImGui_ImplOpenGL3_Init(shadingLanguageVersion(major, minor)))
        return failed("could not start the GUI's OpenGL 3 renderer");
    AtScopeExit shutdownRenderer([] { ImGui_ImplOpenGL3_Shutdown(); });

    int framesLeft = kFramesAfterInput;
    while (!state.quitNow)
        drawFrame(window, state, title, framesLeft);
    return 0;
}
