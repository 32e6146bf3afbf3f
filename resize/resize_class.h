#pragma once
// Keeps a window's controls in proportion to its inner size.
//
// A window hands itself to InitResizeClass once to record where each of its controls sits, as
// fractions of the window's inner width and height, with its font size; later, whenever the
// window's size has changed, ResizeControls moves and resizes every recorded control and scales
// its font by the smaller of the two ratios.
//
// Controls placed by position are moved and sized; controls placed by a Qt layout keep the
// geometry their layout gives them and only have their font scaled. A control added after the
// layout was recorded has no record and is left as it is.
//
// The program does not link this library: it loads it by name at run time and creates the class
// through the factory `vyn_resize_create` (see platform/ui/resizeloader.h).

#include <QPointer>
#include <QWidget>
#include <QtGlobal>

#include <vector>

namespace vynresize {

// The identifiers the class has always been known by, kept for reference; this platform creates
// it through the factory below instead.
inline constexpr const char kLibraryName[] = "resize";
inline constexpr const char kDescription[] = "Resize Controls - Resize all controls on the screen";
inline constexpr const char kClassName[] = "Resize_Class";
inline constexpr const char kClassId[] = "{9043570C-B967-11D5-8B33-000102676E14}";
inline constexpr const char kInterfaceId[] = "{9043570B-B967-11D5-8B33-000102676E14}";
inline constexpr const char kFactoryName[] = "vyn_resize_create";

// The class's interface, the same on both sides of the library boundary.
class IResize {
 public:
  virtual ~IResize() = default;
  // Records the layout of frm's controls (nothing while frm has no inner size).
  virtual void InitResizeClass(QWidget* frm) = 0;
  // Applies the recorded layout to frm's current size; the first call records it instead.
  virtual void ResizeControls(QWidget* frm) = 0;
};

using Factory = IResize* (*)();

}  // namespace vynresize

#if defined(VYN_RESIZE_BUILDING)
#define VYN_RESIZE_EXPORT Q_DECL_EXPORT
#else
#define VYN_RESIZE_EXPORT Q_DECL_IMPORT
#endif

namespace vynresize {

class VYN_RESIZE_EXPORT Resize_Class final : public IResize {
 public:
  void InitResizeClass(QWidget* frm) override;
  void ResizeControls(QWidget* frm) override;

  bool Initialized() const { return initialized_; }
  int LastScaleWidth() const { return lastScaleWidth_; }
  int LastScaleHeight() const { return lastScaleHeight_; }

 private:
  // One control's place as fractions of the window's inner size. For an ordinary control:
  // d0 width/W, d1 height/H, d2 top/H, d3 left/W, d4 font/W, d5 font/H. For a line (a QFrame
  // drawn as a horizontal or vertical line): d0 x1/W, d1 x2/W, d2 y1/H, d3 y2/H, d4 line width/W,
  // d5 line width/H.
  struct ControlScaleInfo {
    QPointer<QWidget> control;
    bool line = false;
    bool laidOut = false;  // placed by a Qt layout: only its font (or line width) is scaled
    bool pixelFont = false;
    double d[6] = {0, 0, 0, 0, 0, 0};
  };

  std::vector<ControlScaleInfo> controls_;
  bool initialized_ = false;
  int lastScaleWidth_ = 0;
  int lastScaleHeight_ = 0;
};

}  // namespace vynresize

// Creates a new Resize_Class; the caller owns it.
extern "C" VYN_RESIZE_EXPORT vynresize::IResize* vyn_resize_create();
