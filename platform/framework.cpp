// The framework's side of windows, the application object and message boxes, over the host.
#include "platform/framework.h"

#include "platform/host.h"
#include "platform/picture.h"
#include "platform/resources.h"

Host* g_Host = nullptr;
const char* const kProgramName = "hoshikuzu";

namespace {
Application* g_Application = nullptr;
}

bool FrameWindow::Create(const char* caption, int width, int height, int iconId) {
  Picture icon;
  // If the icon resource does not decode, the window is still made, just without an icon.
  bool hasIcon = DecodeIcon(FindResource("ICON", iconId), 32, &icon, nullptr);
  // alive_ records whether the host made the window; PostClose and DestroyWindow do nothing
  // without one.
  alive_ = g_Host->CreateMainWindow(this, caption, width, height, hasIcon ? &icon : nullptr);
  return alive_;
}

void FrameWindow::PostClose() {
  if (alive_) g_Host->PostClose();
}

void FrameWindow::DestroyWindow() {
  if (!alive_) return;
  // Cleared before OnDestroy runs, so a second DestroyWindow call, even from inside OnDestroy,
  // returns at once.
  alive_ = false;
  OnDestroy();
  g_Host->DestroyMainWindow();
  // Like a framework frame window, the object goes with its window.
  Application* app = Application::Instance();
  if (app != nullptr && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  // Nothing of this object may be used after this line, and callers' pointers to it dangle.
  delete this;
}

Application::Application() { g_Application = this; }

Application::~Application() {
  // Only the registered instance clears the global, so destroying an older application leaves a
  // newer one in place.
  if (g_Application == this) g_Application = nullptr;
}

bool Application::OnIdle(long count) { return count == 0; }

Application* Application::Instance() { return g_Application; }

void PostQuitMessage(int exitCode) { g_Host->PostQuit(exitCode); }

void ShowMessageBox(const char* text, const char* caption) { g_Host->ShowMessageBox(text, caption); }

void FrameworkMessageBox(const char* text) { g_Host->ShowMessageBox(text, kProgramName); }

uint32_t MillisecondClock() { return g_Host->Milliseconds(); }
