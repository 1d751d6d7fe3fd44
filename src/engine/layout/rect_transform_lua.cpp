#include <array>

#include "engine/bindings/engine_lua.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/call_context.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/value_types.h"

namespace engine {

namespace {

// The four corners as a sequence of Engine.Vector3: into the table given
// as the first argument (which is returned), else into a new one.
int ReturnCorners(lua::CallContext& context, const std::array<Vector3, 4>& corners) {
  lua_State* L = context.L();
  const int out = context.First();
  if (lua_type(L, out) == LUA_TTABLE)
    lua_pushvalue(L, out);
  else if (lua_isnoneornil(L, out))
    lua_createtable(L, 4, 0);
  else
    lua::detail::ThrowTypeError(L, out, lua::detail::Named("table"));
  for (int i = 0; i < 4; ++i) {
    lua::Push(L, corners[static_cast<std::size_t>(i)]);
    lua_rawseti(L, -2, i + 1);
  }
  return 1;
}

}  // namespace

void BindRectTransform(lua::LuaState& state) {
  /// @lua class Engine.RectTransform : Engine.Transform
  /// The transform of UI objects: a rectangle placed by anchors (fractions
  /// of the parent's rectangle), a pivot, an anchored position and a size
  /// delta. Changing a parent's rectangle moves and resizes its children at
  /// once. Values read here are copies: assign them back.
  lua::ClassBinding<RectTransform>(state, "Engine.RectTransform")
      .Base<Transform>()
      /// @lua Engine.RectTransform.anchorMin: Engine.Vector2 (RW)
      .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      /// @lua Engine.RectTransform.anchorMax: Engine.Vector2 (RW)
      .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      /// @lua Engine.RectTransform.pivot: Engine.Vector2 (RW)
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      /// @lua Engine.RectTransform.anchoredPosition: Engine.Vector2 (RW)
      /// The pivot's position relative to the anchors' reference point.
      .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
      /// @lua Engine.RectTransform.anchoredPosition3D: Engine.Vector3 (RW)
      .Property("anchoredPosition3D", &RectTransform::AnchoredPosition3D, &RectTransform::SetAnchoredPosition3D)
      /// @lua Engine.RectTransform.sizeDelta: Engine.Vector2 (RW)
      /// The size beyond the distance between the anchors.
      .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
      /// @lua Engine.RectTransform.offsetMin: Engine.Vector2 (RW)
      /// The lower-left corner relative to the lower-left anchor.
      .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
      /// @lua Engine.RectTransform.offsetMax: Engine.Vector2 (RW)
      /// The upper-right corner relative to the upper-right anchor.
      .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
      /// @lua Engine.RectTransform.rect: Engine.Rect (R)
      /// The rectangle in local space, relative to the pivot.
      .Property("rect", &RectTransform::GetRect)
      /// @lua Engine.RectTransform:GetLocalCorners(corners: table?) -> Engine.Vector3[]
      /// Bottom-left, top-left, top-right, bottom-right in local space, into
      /// corners (1..4) when given.
      .RawMethod("GetLocalCorners",
                 [](lua::CallContext& context) {
                   std::array<Vector3, 4> corners;
                   context.Self<RectTransform>().GetLocalCorners(corners);
                   return ReturnCorners(context, corners);
                 })
      /// @lua Engine.RectTransform:GetWorldCorners(corners: table?) -> Engine.Vector3[]
      /// The same corners in world space.
      .RawMethod("GetWorldCorners",
                 [](lua::CallContext& context) {
                   std::array<Vector3, 4> corners;
                   context.Self<RectTransform>().GetWorldCorners(corners);
                   return ReturnCorners(context, corners);
                 })
      /// @lua Engine.RectTransform:SetSizeWithCurrentAnchors(axis: Engine.RectTransform.Axis, size: number)
      .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors)
      /// @lua Engine.RectTransform:SetInsetAndSizeFromParentEdge(edge: Engine.RectTransform.Edge, inset: number, size: number)
      /// Anchors to the edge and places the rectangle inset from it.
      .Method("SetInsetAndSizeFromParentEdge", &RectTransform::SetInsetAndSizeFromParentEdge)
      /// @lua Engine.RectTransform:ForceUpdateRectTransforms()
      .Method("ForceUpdateRectTransforms", &RectTransform::ForceUpdateRectTransforms)
      .Register();

  /// @lua enum Engine.RectTransform.Axis { Horizontal = 0, Vertical = 1 }
  lua::EnumBinding<RectTransform::Axis>(state, "Engine.RectTransform.Axis")
      .Value("Horizontal", RectTransform::Axis::Horizontal)
      .Value("Vertical", RectTransform::Axis::Vertical)
      .Register();
  /// @lua enum Engine.RectTransform.Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 }
  lua::EnumBinding<RectTransform::Edge>(state, "Engine.RectTransform.Edge")
      .Value("Left", RectTransform::Edge::Left)
      .Value("Right", RectTransform::Edge::Right)
      .Value("Top", RectTransform::Edge::Top)
      .Value("Bottom", RectTransform::Edge::Bottom)
      .Register();
}

}  // namespace engine
