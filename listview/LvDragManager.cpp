/*
 * Implements the drag state and edge auto-scroll shared by the list view's drags. DragEnter resets
 * the timer and state; Drag records the point and keys, starts or stops the timer by zone, then
 * calls the subclass hook; DragEnd and Drop clear the state before their hooks and forget the data
 * object afterwards. The first timer tick only marks the delay as met; later ticks call
 * AutoScrollStep, whose ScrollBy scrolls and replays the last move.
 */
#include "listview/LvDragManager.h"

#include "listview/ListviewCore.h"

#include <QTimer>

#include <cstdlib>

namespace gdvorn::lv {

TCustomLvDragManagerBase::TCustomLvDragManagerBase(ListviewCore *owner) : core_(owner) {}

TCustomLvDragManagerBase::~TCustomLvDragManagerBase() = default;

void TCustomLvDragManagerBase::SetEnabled(bool v)
{
    DoEnable(v);
    StoreEnabled(v);
    core_->DragEnabledChanged();
}

QTimer *TCustomLvDragManagerBase::Timer()
{
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        // The timer is created on first use, and each tick runs inside the core's RunGuarded.
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { core_->RunGuarded([this] { TimerTick(); }); });
    }
    return timer_.get();
}

void TCustomLvDragManagerBase::DragEnter(const QMimeData *data, TCommonDropEffect &effect, TCommonKeyStates keys,
                                         QPoint point)
{
    dragging_ = true;
    dataObject_ = data;
    // Stopping and resetting the interval makes a fresh drag wait the full delay before scrolling.
    Timer()->stop();
    Timer()->setInterval(autoScrollDelay_);
    delayMet_ = false;
    lastPoint_ = point;
    lastKeyStates_ = keys;
    DoDragEnter(data, effect, keys, point);
}

void TCustomLvDragManagerBase::Drag(QPoint point, TCommonDropEffect &effect, TCommonKeyStates keys)
{
    lastPoint_ = point;
    if (autoScroll_) {
        if (InAnyZone(point)) {
            if (!Timer()->isActive())
                Timer()->start();
        } else {
            Timer()->stop();
            Timer()->setInterval(autoScrollDelay_);
            delayMet_ = false;
        }
    }
    lastKeyStates_ = keys;
    DoDragMove(point, effect, keys);
    // Kept so that ScrollBy can replay the move with the effect the hook last chose.
    lastEffect_ = effect;
}

void TCustomLvDragManagerBase::EndDragState()
{
    if (timer_)
        timer_->stop();
    lastKeyStates_ = 0;
    dragging_ = false;
    delayMet_ = false;
}

void TCustomLvDragManagerBase::DragEnd(QPoint point, TCommonKeyStates keys)
{
    // State is cleared first, so the hook already sees IsDragging as false and the timer stopped.
    EndDragState();
    DoDragEnd(point, keys);
    dataObject_ = nullptr;
}

void TCustomLvDragManagerBase::Drop(QPoint point, TCommonKeyStates keys, TCommonDropEffect &effect)
{
    EndDragState();
    DoDrop(point, keys, effect);
    dataObject_ = nullptr;
}

void TCustomLvDragManagerBase::TimerTick()
{
    // The first tick ends the delay and switches to the step interval without scrolling.
    if (!delayMet_) {
        delayMet_ = true;
        Timer()->setInterval(autoScrollTime_);
        return;
    }
    AutoScrollStep();
}

void TCustomLvDragManagerBase::AutoScrollStep()
{
    if (!core_->HandleAllocated() || !delayMet_)
        return;
    const QPoint p = lastPoint_;
    if (InTopZone(p))
        ScrollBy(0, -DistanceTop(p) * autoScrollAccelerator_);
    else if (InBottomZone(p))
        ScrollBy(0, DistanceBottom(p) * autoScrollAccelerator_);
    if (core_->Scrollbars().SnapHorzView()) {
        // The floor of 1 keeps a zero cell width from stalling the sideways scroll.
        const int cell = std::max(1, core_->CellSizes().List.Width());
        if (InLeftZone(p))
            ScrollBy(-cell, 0);
        else if (InRightZone(p))
            ScrollBy(cell, 0);
    } else if (InLeftZone(p)) {
        ScrollBy(-DistanceLeft(p) * autoScrollAccelerator_, 0);
    } else if (InRightZone(p)) {
        ScrollBy(DistanceRight(p) * autoScrollAccelerator_, 0);
    }
}

void TCustomLvDragManagerBase::ScrollBy(int dx, int dy)
{
    DoBeforeScroll();
    autoScrolling_ = true;
    // AutoScrolling stays true through the scroll, the replayed Drag and DoAfterScroll, and is
    // reset when the scope ends.
    LvFinally done([this] { autoScrolling_ = false; });
    core_->Scrollbars().Scroll(dx, dy);
    // The drag follows the new view, as a move to the same point would.
    TCommonDropEffect effect = lastEffect_;
    // This replay may itself stop the timer if the point has left every zone.
    Drag(lastPoint_, effect, lastKeyStates_);
    DoAfterScroll();
}

int TCustomLvDragManagerBase::DistanceTop(QPoint p) const
{
    // Depth below the header plus margin; header 20, margin 15, y 25 gives |25-35| = 10, so with
    // accelerator 2 the view scrolls 20 up.
    return std::abs(p.y() - (core_->Header().RuntimeHeight() + autoScrollMargin_));
}

int TCustomLvDragManagerBase::DistanceBottom(QPoint p) const
{
    return std::abs(core_->ClientHeight() - (p.y() + autoScrollMargin_));
}

int TCustomLvDragManagerBase::DistanceLeft(QPoint p) const { return std::abs(p.x() - autoScrollMargin_); }

int TCustomLvDragManagerBase::DistanceRight(QPoint p) const
{
    return std::abs(core_->ClientWidth() - (p.x() + autoScrollMargin_));
}

} // namespace gdvorn::lv
