/*
 * Draws a text whose markup yields marks, and keeps a child overlay in step with them.
 * OnPopulateMesh parses the markup into m_cacheText and m_markList, builds the quads, and turns
 * each mark's glyph range into boxes, one per line covered. It then queues the widget, and
 * RefreshMarks, run by a frame-loop stage, passes it to the overlay. Glyph indices link marks to
 * mesh, so the parse, the quads and the line data must come from the same population.
 */
#include "widgets/text_ex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/lua_host.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas_update_registry.h"
#include "engine/canvas/vertex_helper.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_extension.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "widgets/text_mark.h"
#include "widgets/ui_effect_ins.h"

namespace Framework {

namespace {

constexpr const char* kMarkOverlayName = "TextMark";
constexpr std::string_view kIdeographicSpace = "\u3000";

// The widgets whose overlay follows their last population.
struct PendingMarkRefreshes {
  std::vector<engine::Ref<TextEx>> widgets;
  std::vector<engine::Ref<TextEx>> running;
};

// A glyph owns four consecutive vertices, so corner 2 (bottom right) of glyph 5 is vertex 22.
engine::Vector3 Corner(const engine::VertexHelper& vh, int glyph, int corner) {
  return vh.Vertices()[static_cast<std::size_t>(4 * glyph + corner)].position;
}

}  // namespace

OMBRIX_DEFINE_TYPE(TextEx, "Framework.TextEx") {
  t.Field("m_vertOptimize", &TextEx::m_vertOptimize);
  t.Field("m_imgSize", &TextEx::m_imgSize);
  t.Field("m_markImg", &TextEx::m_markImg);
  t.Field("m_useEx", &TextEx::m_useEx);
  t.Field("m_grayColor", &TextEx::m_grayColor);
  t.Field("m_writeIntervalTime", &TextEx::m_writeIntervalTime);
  t.Field("m_languageId", &TextEx::m_languageId);
}

TextEx::TextEx() = default;
TextEx::~TextEx() {
  if (engine::Engine::Exists()) MarkPool::Current().GetToPool(m_markList);
  ReturnTypewriterAndFormat();
}

void TextEx::Awake() {
  Text::Awake();
  if (m_grayColor) SetGray(true, 1);
  if (Lua::hasInstance()) Show();
}

void TextEx::OnDestroy() {
  // Listeners (Lua closures among them) may refer back to the widget.
  m_onHrefClick.RemoveAllListeners();
  m_onTypeWriterChange.RemoveAllListeners();
  m_onTypeWriterComplete.RemoveAllListeners();
  Text::OnDestroy();
}

void TextEx::SetUseEx(bool on) {
  if (m_useEx == on) return;
  m_useEx = on;
  SetVerticesDirty();
}

void TextEx::SetVertOptimize(bool on) {
  if (m_vertOptimize == on) return;
  m_vertOptimize = on;
  SetVerticesDirty();
}

void TextEx::SetTextFromScript(std::string value) { SetText(std::move(value)); }

void TextEx::SetGray(bool enable, float power) { UIEffectIns::SetGray(this, enable, power); }

// Runs FindMark twice because display and indexing need different inputs: the first pass gives
// m_cacheText, the second reads the text without style tags. It must come last, since both passes
// fill m_markList.
void TextEx::ParseMarks(const engine::TextGenerationSettings& settings) {
  const float preferredWidth =
      CachedTextGeneratorForLayout().GetPreferredWidth(kIdeographicSpace, settings) / settings.scaleFactor;
  try {
    m_cacheText = FindMark(m_text, m_markList, m_fontSize, preferredWidth, m_imgSize, MarkPass::Display);
    // The marks kept are those of the glyph numbering: style tags and
    // whitespace have no quads, an image is one.
    FindMark(StripStyleTags(m_text), m_markList, m_fontSize, preferredWidth, m_imgSize, MarkPass::Index);
  } catch (const std::runtime_error& e) {
    // A search that runs out of its limits: the text is shown as typed.
    engine::Log::Error(DebugName() + ": the markup of a text of " + std::to_string(m_text.size()) +
                       " bytes could not be read (" + e.what() + "); it is shown as typed");
    // Marks from a parse that stopped halfway would not match the text as typed, so they go to the
    // pool.
    MarkPool::Current().GetToPool(m_markList);
    m_cacheText = m_text;
  }
}

void TextEx::OnPopulateMesh(engine::VertexHelper& vh) {
  const engine::Ref<engine::Font> font = ActiveFont();
  if (!m_useEx || !font) {
    Text::OnPopulateMesh(vh);
    m_markList.clear();
    ++m_markGeneration;
    RequestMarkRefresh();
    return;
  }
  const RebuildCallbackPause pause(*this);

  const engine::Ref<engine::RectTransform> rt = GetRectTransform();
  const engine::TextGenerationSettings settings =
      GetGenerationSettings(rt ? rt->GetRect().Size() : engine::Vector2(0.0f, 0.0f));
  if (m_richText) {
    ParseMarks(settings);
  } else {
    MarkPool::Current().GetToPool(m_markList);
    m_cacheText = m_text;
  }
  ++m_markGeneration;

  m_generator.PopulateWithErrors(m_cacheText, settings, this);
  const std::vector<engine::UIVertex>& verts = m_generator.Verts();
  // The generator works in pixels: with a scale factor of 2, a vertex at 30 lands at 15 in the
  // rect's units.
  const float unitsPerPixel = 1.0f / settings.scaleFactor;
  engine::Vector2 offset(0.0f, 0.0f);
  if (!verts.empty()) {
    const engine::Vector2 first(verts[0].position.x * unitsPerPixel, verts[0].position.y * unitsPerPixel);
    offset = PixelAdjustPoint(first) - first;
  }
  const bool moved = offset.x != 0.0f || offset.y != 0.0f;
  vh.Clear();
  for (std::size_t i = 0; i < verts.size(); ++i) {
    engine::UIVertex& v = m_TempVerts[i & 3];
    v = verts[i];
    v.position = v.position * unitsPerPixel;
    if (moved) {
      v.position.x += offset.x;
      v.position.y += offset.y;
    }
    if ((i & 3) == 3) vh.AddUIVertexQuad(m_TempVerts);
  }

  if (m_richText) {
    m_lines = m_generator.Lines();
    for (engine::UILineInfo& line : m_lines) {
      line.topY *= unitsPerPixel;
      // Rounded up so that the integer height still covers the line: 25 pixels at scale factor 2
      // are 12.5 units and become 13.
      line.height = static_cast<int>(std::ceil(static_cast<float>(line.height) * unitsPerPixel));
    }
    // Must precede DropSmallQuads, which removes quads and so shifts the glyph indices that the
    // marks refer to.
    MeasureBounds(vh);
    if (m_vertOptimize) DropSmallQuads(vh);
  }
  RequestMarkRefresh();
}

// Splits each mark's glyph range, end exclusive, into runs that share a line; s is the first glyph
// of the open run. A mark over glyphs 3 to 7 whose glyph 6 starts a new line gets one box for 3 to
// 5 and another for 6 and 7.
void TextEx::MeasureBounds(const engine::VertexHelper& vh) {
  const int count = vh.CurrentVertCount();
  for (const auto& mark : m_markList) mark->bounds.clear();
  for (const auto& mark : m_markList) {
    if (4 * mark->startIndex >= count) break;  // cut off by the rect, and so is every later mark
    int s = mark->startIndex;
    for (int i = mark->startIndex; i < mark->endIndex; ++i) {
      // The mesh ended inside the mark: with 20 vertices, a mark from glyph 3 stops at i = 5 and
      // boxes 3 and 4.
      if (4 * i >= count) {
        AddBoundsToMark(*mark, m_lines, vh.Vertices()[4 * s], vh.Vertices()[4 * (i - 1) + 2]);
        break;
      }
      int e = i;
      if (i >= 1 && !IsSameLine(m_lines, Corner(vh, s, 0), Corner(vh, s, 2), Corner(vh, i, 0), Corner(vh, i, 2))) {
        AddBoundsToMark(*mark, m_lines, vh.Vertices()[4 * s], vh.Vertices()[4 * (i - 1) + 2]);
        s = i;
        e = i;
      }
      if (i + 1 == mark->endIndex) AddBoundsToMark(*mark, m_lines, vh.Vertices()[4 * s], vh.Vertices()[4 * e + 2]);
    }
  }
}

// Returns true for the quads to keep, those more than one unit both wide and high.
bool TextEx::InvalidVertexQuad() const {
  return std::abs(m_TempVerts[0].position.x - m_TempVerts[1].position.x) > 1.0f &&
         std::abs(m_TempVerts[0].position.y - m_TempVerts[3].position.y) > 1.0f;
}

void TextEx::DropSmallQuads(engine::VertexHelper& vh) {
  vh.GetUIVertexStream(m_stream);
  vh.Clear();
  // The stream holds two triangles, six vertices, for each quad; offsets 0, 1, 2 and 4 are its
  // four distinct corners.
  for (std::size_t k = 0; k + 5 < m_stream.size(); k += 6) {
    m_TempVerts = {m_stream[k], m_stream[k + 1], m_stream[k + 2], m_stream[k + 4]};
    if (InvalidVertexQuad()) vh.AddUIVertexQuad(m_TempVerts);
  }
}

// Compares vertical middles, so glyphs of different heights on one line still match. With lines
// spanning 0 to -20 and -20 to -40, middles at -10 and -30 give false, as does a start inside no
// line.
bool TextEx::IsSameLine(const std::vector<engine::UILineInfo>& lines, engine::Vector3 startLT, engine::Vector3 startRB,
                        engine::Vector3 endLT, engine::Vector3 endRB) {
  const float ms = (startLT.y + startRB.y) / 2, me = (endLT.y + endRB.y) / 2;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const float top = it->topY, bottom = it->topY - static_cast<float>(it->height);
    if (ms >= bottom && ms <= top) return me >= bottom && me <= top;
  }
  return false;
}

// Picks the last line whose top is at or above the run's middle, else the first line. The list
// must not be empty; AddBoundsToMark checks that.
const engine::UILineInfo& TextEx::GetLineInfo(const std::vector<engine::UILineInfo>& lines, engine::Vector3 start,
                                              engine::Vector3 end) {
  const float m = (start.y + end.y) / 2;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->topY >= m) return *it;
  return lines.front();
}

void TextEx::AddBoundsToMark(Mark& mark, const std::vector<engine::UILineInfo>& lines, const engine::UIVertex& startLT,
                             const engine::UIVertex& endRB) {
  if (lines.empty()) return;
  const engine::UILineInfo& line = GetLineInfo(lines, startLT.position, endRB.position);
  const float h = static_cast<float>(line.height);
  // The box takes the run's width but the line's full height: from x 10 to 50 on a line with top 0
  // and height 20, the centre is (30, -10) and the size (40, 20).
  mark.bounds.emplace_back(engine::Vector3((startLT.position.x + endRB.position.x) / 2, line.topY - h / 2, 0.0f),
                           engine::Vector3(endRB.position.x - startLT.position.x, h, 0.0f));
  const engine::Color32 c = startLT.color;
  mark.color = engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

// m_updateMark keeps a widget from being queued twice; RefreshMarks clears it before the work, so
// a later rebuild can queue it again.
void TextEx::RequestMarkRefresh() {
  if (m_updateMark || !engine::Engine::Exists()) return;
  m_updateMark = true;
  engine::Engine::CurrentService<PendingMarkRefreshes>().widgets.emplace_back(this);
}

void TextEx::OnPopulateMark() {
  engine::SceneObject* self = Owner();
  if (!self) return;
  engine::Ref<engine::SceneObject> child;
  for (const engine::Ref<engine::SceneObject>& c : self->Children())
    if (c && c->Name() == kMarkOverlayName && engine::ComponentCast<engine::RectTransform>(&c->GetTransform())) {
      child = c;
      break;
    }
  if (!m_richText || m_markList.empty()) {
    if (child) child->SetActive(false);
    return;
  }
  if (!child) {
    child = engine::SceneObject::Create(kMarkOverlayName, self);
    child->SetLayer(self->Layer());
    engine::Ref<engine::RectTransform> rt = child->AddComponent<engine::RectTransform>();
    const engine::Ref<engine::RectTransform> own = GetRectTransform();
    rt->SetLocalPosition(engine::Vector3(0, 0, 0));
    rt->SetLocalScale(engine::Vector3(1, 1, 1));
    rt->SetPivot(own ? own->Pivot() : engine::Vector2(0.5f, 0.5f));
    // Stretched anchors, zero offsets and the text's own pivot make both rects coincide, so boxes
    // measured in the text's space fit the overlay unconverted.
    rt->SetAnchorMin(engine::Vector2(0, 0));
    rt->SetAnchorMax(engine::Vector2(1, 1));
    rt->SetAnchoredPosition(engine::Vector2(0, 0));
    rt->SetOffsetMin(engine::Vector2(0, 0));
    rt->SetOffsetMax(engine::Vector2(0, 0));
  }
  child->SetActive(true);
  engine::Ref<TextMark> mark = child->GetComponent<TextMark>();
  if (!mark) {
    mark = child->AddComponent<TextMark>();
    mark->Init(m_markImg);
  }
  mark->SetMarkInfo(engine::Ref<TextEx>(this), RaycastTarget());
}

bool TextEx::RefreshMarks() {
  PendingMarkRefreshes* pending = engine::Engine::FindCurrentService<PendingMarkRefreshes>();
  if (!pending || pending->widgets.empty()) return false;
  // Requests made during the loop wait for the next call; the swap also lets both lists reuse
  // their storage.
  std::swap(pending->running, pending->widgets);
  bool ran = false;
  for (engine::Ref<TextEx>& widget : pending->running) {
    if (!widget || !widget->m_updateMark) continue;
    widget->m_updateMark = false;
    widget->OnPopulateMark();
    ran = true;
  }
  pending->running.clear();
  return ran;
}

// The overlays follow the texts rebuilt by the canvas update; what they
// change is rebuilt at once, so the frame's screen shows both.
OMBRIX_ENGINE_EXTENSION(60, "TextMarks", [](engine::Engine& engine) {
  engine::FrameLoop& loop = engine.Frame();
  auto stage = [] {
    if (TextEx::RefreshMarks()) engine::CanvasUpdateRegistry::PerformUpdate();
  };
  // Stages are found by name, so the fallbacks keep the refresh running in a loop that lacks
  // ScreenReady or CanvasUpdate.
  if (loop.Has("ScreenReady"))
    loop.InsertBefore("ScreenReady", "TextMarks", stage);
  else if (loop.Has("CanvasUpdate"))
    loop.InsertAfter("CanvasUpdate", "TextMarks", stage);
  else
    loop.Append("TextMarks", stage);
});

}  // namespace Framework
