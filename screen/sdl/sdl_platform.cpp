#include "screen/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "datafile/cp865.h"
#include "screen/host/typed_text.h"
#include "screen/host/window_fit.h"
#include "screen/key_codes.h"

#ifndef VELMORA_SYSTEM_FONT
#define VELMORA_SYSTEM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
#endif

namespace velmora {
namespace {

struct KeyByScancode {
  SDL_Scancode scancode;
  const std::string* key;
};

// Keys that type no text and reach the program as keys of their own.
constexpr KeyByScancode kCommandKeys[] = {
    {SDL_SCANCODE_RETURN, &keys::kEnter},     {SDL_SCANCODE_KP_ENTER, &keys::kEnter},
    {SDL_SCANCODE_RETURN2, &keys::kEnter},    {SDL_SCANCODE_ESCAPE, &keys::kEsc},
    {SDL_SCANCODE_BACKSPACE, &keys::kBackspace}, {SDL_SCANCODE_TAB, &keys::kTab},
    {SDL_SCANCODE_UP, &keys::kUp},            {SDL_SCANCODE_DOWN, &keys::kDown},
    {SDL_SCANCODE_LEFT, &keys::kLeft},        {SDL_SCANCODE_RIGHT, &keys::kRight},
    {SDL_SCANCODE_HOME, &keys::kHome},        {SDL_SCANCODE_END, &keys::kEnd},
    {SDL_SCANCODE_PAGEUP, &keys::kPgUp},      {SDL_SCANCODE_PAGEDOWN, &keys::kPgDn},
    {SDL_SCANCODE_INSERT, &keys::kIns},       {SDL_SCANCODE_DELETE, &keys::kDel},
    {SDL_SCANCODE_F1, &keys::kF1},            {SDL_SCANCODE_F2, &keys::kF2},
    {SDL_SCANCODE_F3, &keys::kF3},            {SDL_SCANCODE_F4, &keys::kF4},
    {SDL_SCANCODE_F5, &keys::kF5},            {SDL_SCANCODE_F6, &keys::kF6},
    {SDL_SCANCODE_F7, &keys::kF7},            {SDL_SCANCODE_F8, &keys::kF8},
    {SDL_SCANCODE_F9, &keys::kF9},            {SDL_SCANCODE_F10, &keys::kF10},
    {SDL_SCANCODE_F11, &keys::kF11},          {SDL_SCANCODE_F12, &keys::kF12},
};

// With Num Lock off the keypad is a second set of cursor keys; with it on the
// digits arrive as typed text instead.
constexpr KeyByScancode kKeypadCursorKeys[] = {
    {SDL_SCANCODE_KP_8, &keys::kUp},   {SDL_SCANCODE_KP_2, &keys::kDown},
    {SDL_SCANCODE_KP_4, &keys::kLeft}, {SDL_SCANCODE_KP_6, &keys::kRight},
    {SDL_SCANCODE_KP_7, &keys::kHome}, {SDL_SCANCODE_KP_1, &keys::kEnd},
    {SDL_SCANCODE_KP_9, &keys::kPgUp}, {SDL_SCANCODE_KP_3, &keys::kPgDn},
    {SDL_SCANCODE_KP_0, &keys::kIns},  {SDL_SCANCODE_KP_PERIOD, &keys::kDel},
};

std::optional<std::string> keyOf(const SDL_Keysym& keysym) {
  for (const auto& k : kCommandKeys) {
    if (k.scancode == keysym.scancode) return *k.key;
  }
  if ((keysym.mod & KMOD_NUM) == 0) {
    for (const auto& k : kKeypadCursorKeys) {
      if (k.scancode == keysym.scancode) return *k.key;
    }
  }
  return std::nullopt;
}

bool isFullScreenToggle(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

// Window events after which the window's contents must be shown again.
bool needsRepaint(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return true;
    default:
      return false;
  }
}

constexpr int kBeepMilliseconds = 80;
constexpr int kBeepFrequency = 880;
constexpr int kAudioRate = 22050;
constexpr Sint16 kBeepAmplitude = 6000;

// Video drivers that show nothing on any screen. SDL falls back to one of
// them when it finds no display; a window there could never get a key.
constexpr const char* kHeadlessVideoDrivers[] = {"offscreen", "dummy"};

bool isHeadless(const char* driver) {
  if (!driver) return true;
  for (const char* headless : kHeadlessVideoDrivers) {
    if (SDL_strcasecmp(driver, headless) == 0) return true;
  }
  return false;
}

}  // namespace

SdlPlatform::SdlPlatform() : files_("."), systemFont_(VELMORA_SYSTEM_FONT) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    startProblem_ = std::string("Ingen skærm: SDL kunne ikke starte sin videodel (") + SDL_GetError() + ").";
    return;
  }
  // A driver asked for by name is taken as it is, headless or not.
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  if ((!requested || !*requested) && isHeadless(driver)) {
    startProblem_ = std::string("Ingen skærm at vise vinduet på: SDL fandt kun videodriveren \"") +
                    (driver ? driver : "?") +
                    "\". Start programmet i en grafisk session (DISPLAY eller WAYLAND_DISPLAY), "
                    "eller vælg en driver med SDL_VIDEODRIVER.";
    return;
  }
  videoReady_ = true;
}

SdlPlatform::~SdlPlatform() {
  closeWindow();
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  SDL_Quit();
}

// A machine without sound simply gets silent beeps. Audio starts at the first
// beep, and only when SDL knows of an output device: opening the default
// device where there is none makes the sound libraries print their
// complaints on standard error.
void SdlPlatform::openAudio() {
  audioTried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (SDL_GetNumAudioDevices(0) == 0) return;  // none (-1 means the list is unknown: try)
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = nullptr;  // samples are queued
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  audioRate_ = kAudioRate;
}

void SdlPlatform::openWindow(int width, int height, std::string_view caption, int x, int y) {
  closeWindow();
  if (!videoReady_) return;
  caption_ = utf8FromCp865(caption);
  // The window may be made larger than the picture, never smaller; on a
  // screen of fine pixels it gets as many pixels as the screen gives it.
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullScreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(caption_.c_str(), x, y, width, height, flags);
  if (!window_) return;
  SDL_SetWindowMinimumSize(window_, width, height);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  SDL_StartTextInput();
}

void SdlPlatform::closeWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
}

// Copies the framebuffer into the window: the texture has the image's size
// and is drawn enlarged by the largest whole factor the window's pixels allow,
// each pixel a square of equal pixels, centred on black.
void SdlPlatform::show(const Framebuffer& image) {
  if (!renderer_) return;
  if (image.width > 0 && image.height > 0 &&
      (!texture_ || textureWidth_ != image.width || textureHeight_ != image.height)) {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // 0x00RRGGBB words: the framebuffer's own layout.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 image.width, image.height);
    textureWidth_ = texture_ ? image.width : 0;
    textureHeight_ = texture_ ? image.height : 0;
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ && textureWidth_ == image.width && textureHeight_ == image.height &&
      image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    SDL_UpdateTexture(texture_, nullptr, image.pixels.data(), image.width * static_cast<int>(sizeof(Rgb)));
    int areaWidth = 0, areaHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &areaWidth, &areaHeight) != 0) {
      areaWidth = image.width;
      areaHeight = image.height;
    }
    const PictureFit fit = fitPicture(image.width, image.height, areaWidth, areaHeight);
    const SDL_Rect where{fit.x, fit.y, fit.width, fit.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &where);
  }
  SDL_RenderPresent(renderer_);
}

// Full-screen takes the whole screen at its own resolution (no change of
// video mode), so the picture is enlarged like that of a large window.
void SdlPlatform::toggleFullScreen() {
  if (!window_) return;
  fullScreen_ = !fullScreen_;
  if (SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) fullScreen_ = !fullScreen_;
}

void SdlPlatform::present(const Framebuffer& image) {
  show(image);
  // Keeps the window responsive during long drawing; the events stay queued.
  SDL_PumpEvents();
}

std::optional<std::string> SdlPlatform::waitKey(const Framebuffer& image) {
  show(image);
  if (!typedAhead_.empty()) {
    std::string key = typedAhead_.front();
    typedAhead_.pop_front();
    return key;
  }
  // Without a window no key can ever arrive.
  if (!window_) return std::nullopt;
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        return std::nullopt;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return std::nullopt;
        if (needsRepaint(event.window.event)) show(image);
        break;
      case SDL_KEYDOWN: {
        // Alt+Enter switches between the window and full-screen; the
        // program never sees it.
        if (isFullScreenToggle(event.key)) {
          if (event.key.repeat == 0) toggleFullScreen();
          show(image);
          break;
        }
        auto key = keyOf(event.key.keysym);
        if (!key) break;  // a character key: its text event follows
        // Should the same key press also have typed text, that text is not a
        // second key.
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_TEXTINPUT && next.text.timestamp == event.key.timestamp) {
          SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        }
        return key;
      }
      case SDL_TEXTINPUT: {
        const auto keys = keysFromTypedText(event.text.text);
        if (keys.empty()) break;
        typedAhead_.insert(typedAhead_.end(), keys.begin() + 1, keys.end());
        return keys.front();
      }
      default:
        break;
    }
  }
  return std::nullopt;  // the event queue failed: nothing more will come
}

void SdlPlatform::beep() {
  if (!audioTried_) openAudio();
  if (audio_ == 0) return;
  const int samples = audioRate_ * kBeepMilliseconds / 1000;
  const int halfPeriod = audioRate_ / (2 * kBeepFrequency);
  const int fade = audioRate_ / 250;  // 4 ms ramps keep the edges from clicking
  std::vector<Sint16> tone(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const double ramp = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(samples - 1 - i) / fade});
    const int sign = (i / halfPeriod) % 2 == 0 ? 1 : -1;
    tone[static_cast<std::size_t>(i)] = static_cast<Sint16>(sign * kBeepAmplitude * ramp);
  }
  SDL_ClearQueuedAudio(audio_);
  SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(Sint16)));
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlPlatform::drawSystemText(Framebuffer& target, int x, int y, std::string_view text, SystemFont,
                                 int pointSize, Rgb colour) {
  systemFont_.draw(target, x, y, text, pointSize, colour);
}

}  // namespace velmora
