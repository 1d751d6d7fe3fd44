#include <optional>
#include <string>

#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/lua_callback.h"
#include "engine/lua/value_types.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/varlo.h"

namespace engine {

namespace {

using Action = lua::LuaCallback<void()>;

// A script's getter and setter as the tweener's; once the script's state is
// closed the getter reads the type's zero and the setter does nothing.
template <class T>
Ref<Tweener> ScriptTo(lua::LuaCallback<T()> getter, lua::LuaCallback<void(T)> setter, T endValue, float duration) {
  if (!getter) throw std::invalid_argument("Engine.Varlo.To: getter must be a function, got nil");
  if (!setter) throw std::invalid_argument("Engine.Varlo.To: setter must be a function, got nil");
  return Varlo::To<T>([getter = std::move(getter)] { return getter ? getter() : T{}; },
                      lua::ToHostCallback(std::move(setter)), endValue, duration);
}

void BindEnums(lua::LuaState& state) {
  /// @lua enum Engine.Ease
  /// The easing curves: Linear, InSine, OutSine, InOutSine, InQuad,
  /// OutQuad (the default), InOutQuad, InCubic, OutCubic, InOutCubic,
  /// InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo,
  /// OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic,
  /// InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
  /// InOutBounce.
  lua::EnumBinding<Ease> ease(state, "Engine.Ease");
  for (const EaseName& e : g_easeNames) ease.Value(std::string(e.name), e.ease);
  ease.Register();
  /// @lua enum Engine.LoopType
  /// Restart (each cycle from the start) or Yoyo (back and forth).
  lua::EnumBinding<LoopType>(state, "Engine.LoopType")
      .Value("Restart", LoopType::Restart)
      .Value("Yoyo", LoopType::Yoyo)
      .Register();
}

void BindTweenClasses(lua::LuaState& state) {
  /// @lua class Engine.Tween
  /// A tween or sequence. It waits its delay, then plays its cycles; it
  /// starts in the frame after it was made and steps after the frame
  /// updates. The Set and On methods return the tween, so they chain. A
  /// callback's error is logged with its traceback and the tween goes on.
  lua::ClassBinding<Tween>(state, "Engine.Tween")
      /// @lua Engine.Tween:SetDelay(seconds: number) -> Engine.Tween
      .Method("SetDelay", &Tween::SetDelay)
      /// @lua Engine.Tween:SetLoops(loops: integer, loopType: Engine.LoopType?) -> Engine.Tween
      /// -1 loops for ever; Restart unless loopType says Yoyo.
      .Method("SetLoops",
              [](Tween& t, int loops, std::optional<LoopType> type) -> Tween& {
                return t.SetLoops(loops, type.value_or(LoopType::Restart));
              })
      /// @lua Engine.Tween:SetEase(ease: Engine.Ease) -> Engine.Tween
      .Method("SetEase", &Tween::SetEase)
      /// @lua Engine.Tween:SetId(id: string) -> Engine.Tween
      /// The identifier Engine.Varlo.Kill finds it by; "" is none.
      .Method("SetId", &Tween::SetId)
      /// @lua Engine.Tween:SetTarget(target: Engine.Object) -> Engine.Tween
      /// Once the target is destroyed the tween ends quietly (no callback).
      .Method("SetTarget", &Tween::SetTarget)
      /// @lua Engine.Tween:SetUpdate(unscaledTime: boolean) -> Engine.Tween
      /// True: plays on unscaled time (also while the time scale is 0).
      .Method("SetUpdate", &Tween::SetUpdate)
      /// @lua Engine.Tween:OnStart(callback: function?) -> Engine.Tween
      /// Once, when the delay has passed.
      .Method("OnStart", [](Tween& t, Action f) -> Tween& { return t.OnStart(lua::ToHostCallback(std::move(f))); })
      /// @lua Engine.Tween:OnUpdate(callback: function?) -> Engine.Tween
      /// After every step that moved the value.
      .Method("OnUpdate", [](Tween& t, Action f) -> Tween& { return t.OnUpdate(lua::ToHostCallback(std::move(f))); })
      /// @lua Engine.Tween:OnComplete(callback: function?) -> Engine.Tween
      /// When the last cycle ends (also through Complete and Kill(true)).
      .Method("OnComplete",
              [](Tween& t, Action f) -> Tween& { return t.OnComplete(lua::ToHostCallback(std::move(f))); })
      /// @lua Engine.Tween:OnKill(callback: function?) -> Engine.Tween
      /// When the tween ends, completed or killed (not when its target was destroyed).
      .Method("OnKill", [](Tween& t, Action f) -> Tween& { return t.OnKill(lua::ToHostCallback(std::move(f))); })
      /// @lua Engine.Tween:Play()
      .Method("Play", &Tween::Play)
      /// @lua Engine.Tween:Pause()
      .Method("Pause", &Tween::Pause)
      /// @lua Engine.Tween:Restart()
      /// Back to the start of the delay, showing the start value, playing.
      .Method("Restart", &Tween::Restart)
      /// @lua Engine.Tween:Complete()
      /// Jumps to the end, runs OnComplete, and ends (a tween looping for ever is only killed).
      .Method("Complete", &Tween::Complete)
      /// @lua Engine.Tween:Kill(complete: boolean?)
      /// Ends the tween where it stands; with complete true, at its end first.
      .Method("Kill", [](Tween& t, std::optional<bool> complete) { t.Kill(complete.value_or(false)); })
      /// @lua Engine.Tween:IsActive() -> boolean
      /// False once it has ended.
      .Method("IsActive", &Tween::IsActive)
      /// @lua Engine.Tween:IsPlaying() -> boolean
      .Method("IsPlaying", &Tween::IsPlaying)
      /// @lua Engine.Tween:IsComplete() -> boolean
      .Method("IsComplete", &Tween::IsComplete)
      /// @lua Engine.Tween:Elapsed() -> number
      /// Seconds played, the delay included.
      .Method("Elapsed", &Tween::Elapsed)
      /// @lua Engine.Tween:Duration(includeLoops: boolean?) -> number
      /// One cycle, or with includeLoops the delay plus every cycle.
      .Method("Duration",
              [](const Tween& t, std::optional<bool> loops) {
                return loops.value_or(false) ? t.FullDuration() : double(t.Duration());
              })
      /// @lua Engine.Tween.id: string (R)
      .Property("id", [](const Tween& t) { return t.id(); })
      /// @lua Engine.Tween.delay: number (R)
      .Property("delay", &Tween::Delay)
      /// @lua Engine.Tween.loops: integer (R)
      .Property("loops", &Tween::Loops)
      .Register();

  /// @lua class Engine.Tweener : Engine.Tween
  /// A tween of one value through a getter and a setter.
  lua::ClassBinding<Tweener>(state, "Engine.Tweener")
      .Base<Tween>()
      /// @lua Engine.Tweener:SetRelative(relative: boolean?) -> Engine.Tweener
      /// The end value is an offset from the start value.
      .Method("SetRelative",
              [](Tweener& t, std::optional<bool> r) -> Tweener& { return t.SetRelative(r.value_or(true)); })
      /// @lua Engine.Tweener:From(relative: boolean?) -> Engine.Tweener
      /// Plays from the given value (relative: current plus it) back to the current one; the value jumps at once.
      .Method("From", [](Tweener& t, std::optional<bool> r) -> Tweener& { return t.From(r.value_or(false)); })
      .Register();

  /// @lua class Engine.Sequence : Engine.Tween
  /// Tweens and callbacks on one time line; a tween placed in it is played by
  /// it alone. Adding a tween that already played, or is in a sequence, is an error.
  lua::ClassBinding<Sequence>(state, "Engine.Sequence")
      .Base<Tween>()
      /// @lua Engine.Sequence:Append(tween: Engine.Tween) -> Engine.Sequence
      .Method("Append", &Sequence::Append)
      /// @lua Engine.Sequence:Join(tween: Engine.Tween) -> Engine.Sequence
      /// Starts with the piece appended or inserted last.
      .Method("Join", &Sequence::Join)
      /// @lua Engine.Sequence:Insert(atPosition: number, tween: Engine.Tween) -> Engine.Sequence
      .Method("Insert", &Sequence::Insert)
      /// @lua Engine.Sequence:AppendInterval(seconds: number) -> Engine.Sequence
      .Method("AppendInterval", &Sequence::AppendInterval)
      /// @lua Engine.Sequence:AppendCallback(callback: function) -> Engine.Sequence
      .Method("AppendCallback",
              [](Sequence& s, Action f) -> Sequence& { return s.AppendCallback(lua::ToHostCallback(std::move(f))); })
      /// @lua Engine.Sequence:InsertCallback(atPosition: number, callback: function) -> Engine.Sequence
      .Method("InsertCallback",
              [](Sequence& s, float at, Action f) -> Sequence& {
                return s.InsertCallback(at, lua::ToHostCallback(std::move(f)));
              })
      .Register();
}

}  // namespace

void BindVarlo(lua::LuaState& state) {
  BindEnums(state);
  BindTweenClasses(state);
  /// @lua class Engine.Varlo
  /// The tweening library: makes tweens and sequences and finds them by
  /// identifier or target. Kill, Complete, Pause, Play and Restart return
  /// how many tweens they reached.
  lua::ClassBinding<Varlo>(state, "Engine.Varlo")
      /// @lua Engine.Varlo.To(getter: function() -> number, setter: function(number), endValue: number, duration: number) -> Engine.Tweener
      .StaticMethod("To", &ScriptTo<float>)
      /// @lua Engine.Varlo.ToVector2(getter: function() -> Engine.Vector2, setter: function(Engine.Vector2), endValue: Engine.Vector2, duration: number) -> Engine.Tweener
      .StaticMethod("ToVector2", &ScriptTo<Vector2>)
      /// @lua Engine.Varlo.ToVector3(getter: function() -> Engine.Vector3, setter: function(Engine.Vector3), endValue: Engine.Vector3, duration: number) -> Engine.Tweener
      .StaticMethod("ToVector3", &ScriptTo<Vector3>)
      /// @lua Engine.Varlo.ToColor(getter: function() -> Engine.Color, setter: function(Engine.Color), endValue: Engine.Color, duration: number) -> Engine.Tweener
      .StaticMethod("ToColor", &ScriptTo<Color>)
      /// @lua Engine.Varlo.Sequence() -> Engine.Sequence
      .StaticMethod("Sequence", [] { return Varlo::CreateSequence(); })
      /// @lua Engine.Varlo.Kill(id: string, complete: boolean?) -> integer
      .StaticMethod("Kill",
                    [](const std::string& id, std::optional<bool> c) { return Varlo::Kill(id, c.value_or(false)); })
      /// @lua Engine.Varlo.KillTarget(target: Engine.Object?, complete: boolean?) -> integer
      .StaticMethod("KillTarget",
                    [](const Ref<Object>& target, std::optional<bool> c) {
                      return Varlo::KillTarget(target.Get(), c.value_or(false));
                    })
      /// @lua Engine.Varlo.KillAll(complete: boolean?) -> integer
      .StaticMethod("KillAll", [](std::optional<bool> c) { return Varlo::KillAll(c.value_or(false)); })
      /// @lua Engine.Varlo.Complete(id: string) -> integer
      .StaticMethod("Complete", &Varlo::Complete)
      /// @lua Engine.Varlo.Pause(id: string) -> integer
      .StaticMethod("Pause", &Varlo::Pause)
      /// @lua Engine.Varlo.Play(id: string) -> integer
      .StaticMethod("Play", &Varlo::Play)
      /// @lua Engine.Varlo.Restart(id: string) -> integer
      .StaticMethod("Restart", &Varlo::Restart)
      /// @lua static Engine.Varlo.activeCount: integer (R)
      .StaticProperty("activeCount", &Varlo::ActiveCount)
      /// @lua static Engine.Varlo.playingCount: integer (R)
      .StaticProperty("playingCount", &Varlo::PlayingCount)
      /// @lua static Engine.Varlo.defaultEase: Engine.Ease (RW)
      /// The ease of new tweens; OutQuad unless set.
      .StaticProperty("defaultEase", &Varlo::defaultEase, &Varlo::SetDefaultEase)
      /// @lua Engine.Varlo.DOMove(target: Engine.Transform, endValue: Engine.Vector3, duration: number) -> Engine.Tweener
      /// The shortcuts tween one property of their target (world or local
      /// position, one axis of it, scale, Euler rotation, anchored position,
      /// size delta, colour, alpha); the target's destruction ends them quietly.
      .StaticMethod("DOMove", [](Transform& t, Vector3 v, float d) { return DOMove(t, v, d); })
      /// @lua Engine.Varlo.DOMoveX(target: Engine.Transform, endValue: number, duration: number) -> Engine.Tweener
      .StaticMethod("DOMoveX", [](Transform& t, float v, float d) { return DOMoveX(t, v, d); })
      /// @lua Engine.Varlo.DOMoveY(target: Engine.Transform, endValue: number, duration: number) -> Engine.Tweener
      .StaticMethod("DOMoveY", [](Transform& t, float v, float d) { return DOMoveY(t, v, d); })
      /// @lua Engine.Varlo.DOMoveZ(target: Engine.Transform, endValue: number, duration: number) -> Engine.Tweener
      .StaticMethod("DOMoveZ", [](Transform& t, float v, float d) { return DOMoveZ(t, v, d); })
      /// @lua Engine.Varlo.DOLocalMove(target: Engine.Transform, endValue: Engine.Vector3, duration: number) -> Engine.Tweener
      .StaticMethod("DOLocalMove", [](Transform& t, Vector3 v, float d) { return DOLocalMove(t, v, d); })
      /// @lua Engine.Varlo.DOLocalMoveX(target: Engine.Transform, endValue: number, duration: number) -> Engine.Tweener
      .StaticMethod("DOLocalMoveX", [](Transform& t, float v, float d) { return DOLocalMoveX(t, v, d); })
      /// @lua Engine.Varlo.DOLocalMoveY(target: Engine.Transform, endValue: number, duration: number) -> Engine.Tweener
      .StaticMethod("DOLocalMoveY", [](Transform& t, float v, float d) { return DOLocalMoveY(t, v, d); })
      /// @lua Engine.Varlo.DOLocalMoveZ(target: Engine.Transform, endValue: number, duration: number) -> Engine.Tweener
      .StaticMethod("DOLocalMoveZ", [](Transform& t, float v, float d) { return DOLocalMoveZ(t, v, d); })
      /// @lua Engine.Varlo.DOScale(target: Engine.Transform, endValue: Engine.Vector3|number, duration: number) -> Engine.Tweener
      .StaticMethod("DOScale", [](Transform& t, float v, float d) { return DOScale(t, Vector3(v, v, v), d); })
      .StaticMethod("DOScale", [](Transform& t, Vector3 v, float d) { return DOScale(t, v, d); })
      /// @lua Engine.Varlo.DORotate(target: Engine.Transform, endValue: Engine.Vector3, duration: number) -> Engine.Tweener
      .StaticMethod("DORotate", [](Transform& t, Vector3 v, float d) { return DORotate(t, v, d); })
      /// @lua Engine.Varlo.DOLocalRotate(target: Engine.Transform, endValue: Engine.Vector3, duration: number) -> Engine.Tweener
      .StaticMethod("DOLocalRotate", [](Transform& t, Vector3 v, float d) { return DOLocalRotate(t, v, d); })
      /// @lua Engine.Varlo.DOAnchorPos(target: Engine.RectTransform, endValue: Engine.Vector2, duration: number) -> Engine.Tweener
      .StaticMethod("DOAnchorPos", [](RectTransform& t, Vector2 v, float d) { return DOAnchorPos(t, v, d); })
      /// @lua Engine.Varlo.DOAnchorPosX(target: Engine.RectTransform, endValue: number, duration: number) -> Engine.Tweener
      .StaticMethod("DOAnchorPosX", [](RectTransform& t, float v, float d) { return DOAnchorPosX(t, v, d); })
      /// @lua Engine.Varlo.DOAnchorPosY(target: Engine.RectTransform, endValue: number, duration: number) -> Engine.Tweener
      .StaticMethod("DOAnchorPosY", [](RectTransform& t, float v, float d) { return DOAnchorPosY(t, v, d); })
      /// @lua Engine.Varlo.DOSizeDelta(target: Engine.RectTransform, endValue: Engine.Vector2, duration: number) -> Engine.Tweener
      .StaticMethod("DOSizeDelta", [](RectTransform& t, Vector2 v, float d) { return DOSizeDelta(t, v, d); })
      /// @lua Engine.Varlo.DOColor(target: Engine.Graphic, endValue: Engine.Color, duration: number) -> Engine.Tweener
      .StaticMethod("DOColor", [](Graphic& g, Color c, float d) { return DOColor(g, c, d); })
      /// @lua Engine.Varlo.DOFade(target: Engine.Graphic, endValue: number, duration: number) -> Engine.Tweener
      .StaticMethod("DOFade", [](Graphic& g, float a, float d) { return DOFade(g, a, d); })
      .Register();
}

}  // namespace engine
