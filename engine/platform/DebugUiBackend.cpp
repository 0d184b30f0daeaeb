/*
 * Joins ImGui's SDL backend to a Window through two hooks, one for function keys and one that sees
 * SDL events first and answers whether ImGui keeps them.
 */
#include "engine/platform/DebugUiBackend.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include "engine/platform/Window.h"

namespace engine::platform {

void DebugUiBackend::Attach(Window& window, std::function<bool()> shown, std::function<void()> toggle) {
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), SDL_GL_GetCurrentContext());
    window.onFunctionKey = [toggle = std::move(toggle)](int key) {
        if (key == SDLK_F1) toggle();
    };
    window.eventFilter = [shown = std::move(shown)](const SDL_Event& e) {
        if (!shown()) return false;
        ImGui_ImplSDL2_ProcessEvent(&e);
        const ImGuiIO& io = ImGui::GetIO();
        bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                     e.type == SDL_MOUSEWHEEL;
        bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
        // ImGui has already processed the event here, so true only withholds it from the game.
        // Touch, window and other events give false even while ImGui wants the mouse.
        return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
    };
}

void DebugUiBackend::Detach() { ImGui_ImplSDL2_Shutdown(); }

void DebugUiBackend::NewFrame() { ImGui_ImplSDL2_NewFrame(); }

}  // namespace engine::platform
