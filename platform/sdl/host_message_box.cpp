// The SDL host's message boxes: the game draws them itself (message_box.cpp) over its window and waits,
// modal, for OK: Enter, Space, Escape or a click on the button. Closing the window answers the box and
// ends the program; boxes after that are only logged.
#include <algorithm>
#include <vector>

#include "platform/sdl/host_sdl.h"
#include "platform/sdl/message_box.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

bool AnswersBox(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
    case SDLK_ESCAPE: return key.repeat == 0;
    default: return false;
  }
}

}  // namespace

// Through the renderer when the game has one, else straight into the window's own surface.
void SdlHost::ShowBoxPicture(SDL_Window* window, const uint32_t* picture) {
  if (window == window_ && renderer_ != nullptr && texture_ != nullptr) {
    // Shown as the frame is, by whichever way the frame goes out; the game's frame is copied anew after.
    const uint32_t* frame = frame_;
    frame_ = picture;
    copiedInto_ = nullptr;
    ShowFrame();
    frame_ = frame;
    copiedInto_ = nullptr;
    return;
  }
  SDL_Surface* target = SDL_GetWindowSurface(window);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture), kWidth, kHeight, 32,
                                                           kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (target != nullptr && source != nullptr) {
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window);
  }
  if (source != nullptr) SDL_FreeSurface(source);
}

void SdlHost::ShowMessageBox(const char* text, const char* caption) {
  if (closeAsked_) {
    SDL_Log("%s: %s", caption, text);
    return;
  }
  // Before the game's window exists (or after it is gone) the box gets a window of its own.
  SDL_Window* own = window_ == nullptr
                        ? SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0)
                        : nullptr;
  SDL_Window* window = own != nullptr ? own : window_;
  if (window == nullptr) {
    SDL_Log("%s: %s", caption, text);
    return;
  }
  // A frame drawn straight into the window's surface would be painted over by the box: it waits here,
  // and goes back into the surface (or the one the window has by then) when the box is answered.
  std::vector<uint32_t> under;
  if (own == nullptr && frameInSurface_) {
    under.assign(frame_, frame_ + kWidth * kHeight);
    frame_ = under.data();
    frameInSurface_ = false;
  }
  std::vector<uint32_t> picture;
  MessageBoxLayout layout = DrawMessageBox(own != nullptr ? nullptr : frame_, caption, text, &picture);
  ShowBoxPicture(window, picture.data());
  for (bool answered = false; !answered;) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) break;
    if (event.type == SDL_KEYDOWN) {
      answered = AnswersBox(event.key);
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
      answered = layout.button.Contains(event.button.x, event.button.y);
    } else if (event.type == SDL_QUIT ||
               (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      answered = closeAsked_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      ShowBoxPicture(window, picture.data());
    }
  }
  // The Space or Enter that answered the box was typed to it, not to the game.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_TEXTINPUT);
  if (own != nullptr) {
    SDL_DestroyWindow(own);
  } else {
    const uint32_t* shown = frame_;
    if (!under.empty()) {
      OfferSurface();
      if (direct_ != nullptr) {
        std::copy(under.begin(), under.end(), direct_);
        GiveBuffer(direct_, directRows_);  // over what the device kept there
      }
      frame_ = direct_;
      frameInSurface_ = direct_ != nullptr;
      shown = direct_ != nullptr ? direct_ : under.data();
    }
    std::vector<uint32_t> black(kWidth * kHeight, 0xFF000000u);
    ShowBoxPicture(window, shown != nullptr ? shown : black.data());
  }
  if (closeAsked_) {
    // The close goes on to the game's own message loop, which ends the program.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}
