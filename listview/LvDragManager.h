#pragma once
// What every drag of the list view shares (the rubber band, the header's column drag and the item drag):
// the drag state, the key states of the last step, and auto-scroll near the edges of the client area.
//
// Auto-scroll: while `AutoScroll` is on, the timer runs exactly while the drag's point is in an edge
// zone (each kind of drag says where its zones are). Its first tick comes `AutoScrollDelay` ms after the
// point entered a zone; from then on it ticks every `AutoScrollTime` ms and each tick scrolls by the depth
// of the point in the zone times `AutoScrollAccelerator` (with `SnapHorzView`, a list cell sideways).
// Leaving every zone starts the delay again. After each scroll step the drag is moved again to the same
// window point, so that it follows the new view. Points are in window coordinates.

#include "listview/LvTypes.h"
#include "listview/LvUtilities.h"

#include <QImage>
#include <QPoint>

#include <memory>

class QMimeData;
class QTimer;

namespace gdvorn::lv {

class ListviewCore;

// A set of TCommonDropEffect bits (1 << effect).
using TCommonDropEffects = std::uint32_t;
enum class TCommonOLEDragResult : std::uint8_t { cdrDrop, cdrCancel, cdrError };

class TCustomLvDragManagerBase {
public:
    explicit TCustomLvDragManagerBase(ListviewCore *owner);
    virtual ~TCustomLvDragManagerBase();
    TCustomLvDragManagerBase(const TCustomLvDragManagerBase &) = delete;
    TCustomLvDragManagerBase &operator=(const TCustomLvDragManagerBase &) = delete;

    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool v) { autoScroll_ = v; }
    int AutoScrollAccelerator() const { return autoScrollAccelerator_; }
    void SetAutoScrollAccelerator(int v) { autoScrollAccelerator_ = v; }
    int AutoScrollDelay() const { return autoScrollDelay_; }
    void SetAutoScrollDelay(int v) { autoScrollDelay_ = v; }
    int AutoScrollMargin() const { return autoScrollMargin_; }
    void SetAutoScrollMargin(int v) { autoScrollMargin_ = v; }
    int AutoScrollTime() const { return autoScrollTime_; }
    void SetAutoScrollTime(int v) { autoScrollTime_ = v; }
    // Buttons that may start the drag (bits: 1 left, 2 right, 4 middle).
    int MouseButton() const { return mouseButton_; }
    void SetMouseButton(int v) { mouseButton_ = v; }
    virtual bool Enabled() const { return enabled_; }
    // The enabling hook, then the value; the control's drop registration follows.
    void SetEnabled(bool v);

    const QMimeData *DataObject() const { return dataObject_; }
    TCommonKeyStates LastKeyStates() const { return lastKeyStates_; }
    bool IsDragging() const { return dragging_; }
    bool AutoScrolling() const { return autoScrolling_; }
    QTimer *Timer();

    // The drag over the control, points in window coordinates.
    void DragEnter(const QMimeData *data, TCommonDropEffect &effect, TCommonKeyStates keys, QPoint point);
    void Drag(QPoint point, TCommonDropEffect &effect, TCommonKeyStates keys);
    virtual void DragEnd(QPoint point, TCommonKeyStates keys);
    virtual void Drop(QPoint point, TCommonKeyStates keys, TCommonDropEffect &effect);
    virtual void BeginDrag(QPoint point, TCommonKeyStates keys) { DoBeginDrag(point, keys); }
    virtual void TimerTick();
    bool InAnyZone(QPoint p) const { return InBottomZone(p) || InLeftZone(p) || InRightZone(p) || InTopZone(p); }

protected:
    // One step, when the delay has passed: vertically, then horizontally, as separate scrolls.
    virtual void AutoScrollStep();
    virtual void DoAfterScroll() {}
    virtual void DoBeforeScroll() {}
    virtual void ScrollBy(int dx, int dy);
    virtual void DoDragMove(QPoint, TCommonDropEffect &, TCommonKeyStates) {}
    virtual void DoBeginDrag(QPoint, TCommonKeyStates) {}
    virtual void DoDrop(QPoint, TCommonKeyStates, TCommonDropEffect &) {}
    virtual void DoDragEnd(QPoint, TCommonKeyStates) {}
    virtual void DoDragEnter(const QMimeData *, TCommonDropEffect &, TCommonKeyStates, QPoint) {}
    virtual void DoGetDragImage(QImage &, QPoint, QPoint &, LvColor &, bool &) {}
    virtual void DoDragEndNotify(QMimeData *, TCommonOLEDragResult, TCommonDropEffects, TCommonKeyStates) {}
    virtual void DoDragStartNotify(QMimeData *, TCommonDropEffects &, bool &) {}
    virtual bool InBottomZone(QPoint) const { return false; }
    virtual bool InLeftZone(QPoint) const { return false; }
    virtual bool InRightZone(QPoint) const { return false; }
    virtual bool InTopZone(QPoint) const { return false; }
    virtual void DoEnable(bool) {}
    virtual void StoreEnabled(bool v) { enabled_ = v; }
    int DistanceBottom(QPoint p) const;
    int DistanceLeft(QPoint p) const;
    int DistanceRight(QPoint p) const;
    int DistanceTop(QPoint p) const;
    void EndDragState();

    ListviewCore *core_;

private:
    bool autoScroll_ = true;
    int autoScrollAccelerator_ = 2, autoScrollDelay_ = 500, autoScrollMargin_ = 15, autoScrollTime_ = 50;
    int mouseButton_ = 1;
    bool enabled_ = false;
    bool delayMet_ = false, dragging_ = false, autoScrolling_ = false;
    const QMimeData *dataObject_ = nullptr;
    TCommonKeyStates lastKeyStates_ = 0;
    QPoint lastPoint_;
    TCommonDropEffect lastEffect_ = TCommonDropEffect::cdeNone;
    std::unique_ptr<QTimer> timer_;
};

} // namespace gdvorn::lv
