#include "engine/display/display.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/display/scene_renderer.h"
#include "engine/graphics/png_encoder.h"
#include "engine/graphics/texture2d.h"
#include "engine/math/rect.h"
#include "engine/platform/device.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_extension.h"
#include "engine/scene/time.h"

namespace engine {

namespace {

// The frame stage that notes that this frame's canvas update is done.
constexpr const char* kStageName = "ScreenReady";

struct DisplayState {
  FrameBuffer screen;
  SceneRenderer renderer;
  // Screenshots encode straight from the screen, with buffers kept from one
  // to the next.
  PngEncoder encoder;
  std::vector<std::uint8_t> png;
  std::int64_t draws = 0;
  bool valid = false;
  std::int64_t frame = -1;
  bool afterCanvasUpdate = false;
  std::int64_t canvasUpdatedFrame = -1;
};

// The running engine's screen. Without an engine, one of the process that
// is drawn afresh at every ask (of an empty scene), so it carries nothing
// from one run to the next.
DisplayState& WithoutEngine() noexcept { return Engine::WithoutEngineService<DisplayState>(); }

DisplayState& State() { return Engine::RunningServiceOrWithoutEngine<DisplayState>(); }

// The state if there is one yet, not making it.
DisplayState* Existing() noexcept {
  return Engine::Exists() ? Engine::FindCurrentService<DisplayState>() : &WithoutEngine();
}

}  // namespace

// The engine's screen starts undrawn; its stage notes canvas updates from
// now on.
void Display::Attach(Engine& engine) {
  FrameLoop& loop = engine.Frame();
  if (loop.Has(kStageName)) return;
  auto stage = [&s = engine.Service<DisplayState>()] { s.canvasUpdatedFrame = Time::FrameCount(); };
  if (loop.Has("CanvasUpdate"))
    loop.InsertAfter("CanvasUpdate", kStageName, stage);
  else if (loop.Has("EndOfFrame"))
    loop.InsertBefore("EndOfFrame", kStageName, stage);
  else
    loop.Append(kStageName, stage);
}

namespace {

// Whether the screen holds the current frame's drawing. If not, the
// screen is given the screen's size, and frame and after are what the
// drawing is to be stamped with (see Drawn).
bool UpToDate(DisplayState& s, std::int64_t& frame, bool& after) {
  const int w = Device::ScreenWidth(), h = Device::ScreenHeight();
  frame = -1;
  after = false;
  if (Engine::Exists()) {
    frame = Time::FrameCount();
    after = s.canvasUpdatedFrame == frame;
    if (s.valid && s.frame == frame && s.afterCanvasUpdate == after && s.screen.Width() == w && s.screen.Height() == h)
      return true;
  }
  if (s.screen.Width() != w || s.screen.Height() != h) s.screen.Reset(w, h);
  return false;
}

void Drawn(DisplayState& s, std::int64_t frame, bool after) {
  ++s.draws;
  s.valid = frame >= 0;
  s.frame = frame;
  s.afterCanvasUpdate = after;
}

}  // namespace

const FrameBuffer& Display::Pixels() {
  DisplayState& s = State();
  std::int64_t frame;
  bool after;
  if (UpToDate(s, frame, after)) return s.screen;
  s.renderer.Render(s.screen);
  Drawn(s, frame, after);
  return s.screen;
}

void Display::Screenshot(std::vector<std::uint8_t>& png) {
  DisplayState& s = State();
  PngOptions options;
  options.level = 1;
  options.alpha = false;
  FrameBuffer& fb = s.screen;
  std::int64_t frame;
  bool after;
  if (UpToDate(s, frame, after)) {
    s.encoder.Encode(fb.Pixels().data(), fb.Width(), fb.Height(), options, png);
    return;
  }
  s.renderer.Record(fb.Width(), fb.Height());
  const DrawList& list = s.renderer.List();
  s.encoder.Encode(fb.Pixels().data(), fb.Width(), fb.Height(), options, png,
                   [&](int rowBegin, int rowEnd) { list.Replay(fb, rowBegin, rowEnd); });
  Drawn(s, frame, after);
}

void Display::Invalidate() noexcept {
  if (DisplayState* s = Existing()) s->valid = false;
}

std::int64_t Display::DrawCount() noexcept {
  const DisplayState* s = Existing();
  return s ? s->draws : 0;
}

bool Display::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = path.string() + ": " + reason;
    return false;
  };
  if (Device::ScreenWidth() <= 0 || Device::ScreenHeight() <= 0) {
    Pixels();  // drawn all the same, as every ask for the screen is
    return fail("the screen has no pixels");
  }
  std::vector<std::uint8_t>& png = State().png;
  try {
    Screenshot(png);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return fail(std::strerror(errno));
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) return fail("could not write the file");
  return true;
}

// The texture's half of the screen read: declared in texture2d.h.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool /*recalculateMipMaps*/) {
  RequireReadable();
  RequireChangeable();
  const FrameBuffer& fb = Display::Pixels();
  if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
      !std::isfinite(source.height))
    return;
  // Whole pixels: the corner rounded down, the size cut to whole numbers.
  const double sx0 = std::floor(double(source.x)), sy0 = std::floor(double(source.y));
  const double w = std::trunc(double(source.width)), h = std::trunc(double(source.height));
  if (w <= 0 || h <= 0) return;
  bool changed = false;
  // The rows and columns that lie on both the screen and the texture (a
  // huge source rectangle must not be walked row by row).
  const double firstRow = std::max({0.0, -sy0, -double(destY)});
  const double lastRow = std::min({h, double(fb.Height()) - sy0, double(m_height) - destY});
  const double first = std::max({0.0, -sx0, -double(destX)});
  const double last = std::min({w, double(fb.Width()) - sx0, double(m_width) - destX});
  for (double dy = firstRow; dy < lastRow; ++dy) {
    const double sy = sy0 + dy, ty = destY + dy;
    const Color32* row = fb.Row(int(sy));
    for (double dx = first; dx < last; ++dx) {
      Color32 c = row[int(sx0 + dx)];
      if (m_format == TextureFormat::RGB24) c.a = 255;
      At(int(destX + dx), int(ty)) = c;
      changed = true;
    }
  }
  if (changed) Changed();
}

OMBRIX_ENGINE_EXTENSION(30, "Display", &Display::Attach);

}  // namespace engine
