/*
 * Implements a list view's header: it orders the columns by position, lays out their display
 * rectangles, paints the header background and columns, and turns mouse input into hot tracking,
 * pressing, click-to-sort, edge resizing, drag start, drop-down buttons and header check boxes.
 * Rebuild fills positions_ and each column's DisplayRect, and every hit test and paint pass reads
 * those values until the next Rebuild. The mouse handlers share the mouseState_ bit flags and the
 * pressed, hot, drop-down and resize column pointers: LeftDown sets them, MouseMove advances them,
 * and LeftUp or EndMouseOperation clears them. ForgetColumn must run before a column is freed so
 * that none of these pointers is left dangling.
 */
#include "listview/LvHeader.h"

#include "listview/ListviewCore.h"
#include "listview/LvDragDrop.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace gdvorn::lv {

// The column collection is owned by the header through unique_ptr and built with the same owner.
TLvHeader::TLvHeader(ListviewCore *owner) : TLvOwnedPersistent(owner), columns_(std::make_unique<TLvColumns>(owner)) {}

TLvHeader::~TLvHeader() = default;

void TLvHeader::SetAutoSizeHeight(bool v)
{
    // The setter works only on a change, because the flag alters Height() and so the group layout.
    if (autoSizeHeight_ != v) {
        autoSizeHeight_ = v;
        owner_->Groups().Rebuild(false);
    }
}

void TLvHeader::SetAutoSizeHeightMargin(int v)
{
    // Negative margins are clamped to 0.
    v = std::max(0, v);
    if (autoSizeHeightMargin_ != v) {
        autoSizeHeightMargin_ = v;
        // The margin counts only while auto sizing is on, so no rebuild is needed otherwise.
        if (autoSizeHeight_)
            owner_->Groups().Rebuild(false);
    }
}

int TLvHeader::Height() const
{
    if (!autoSizeHeight_)
        return height_;
    // height_ acts as a minimum. With height_ 20 and margin 4, a text height of 14 gives 20 and a
    // text height of 18 gives 22.
    return std::max(height_, owner_->TextHeight(font_) + autoSizeHeightMargin_);
}

void TLvHeader::SetHeight(int v)
{
    v = std::max(0, v);
    if (height_ != v) {
        height_ = v;
        owner_->Groups().Rebuild(false);
    }
}

// Returns 0 when the header is hidden or the owner's view does not show it; Paint uses this height
// for the fallback background fill.
int TLvHeader::RuntimeHeight() const { return owner_->HeaderVisibleInView() && visible_ ? Height() : 0; }

void TLvHeader::SetVisible(bool v)
{
    if (visible_ != v) {
        visible_ = v;
        owner_->Groups().Rebuild(false);
    }
}

bool TLvHeader::ShowInAllViews()
{
    // Set as a field: the layout reads this while it runs, and it is laid out with the header shown.
    if (showInAllViews_)
        visible_ = true;
    return showInAllViews_;
}

void TLvHeader::SetShowInAllViews(bool v)
{
    if (showInAllViews_ != v) {
        showInAllViews_ = v;
        // Turning the flag on forces the header visible; turning it off leaves visible_ unchanged.
        if (v)
            visible_ = true;
        owner_->Groups().Rebuild(false);
    }
}

void TLvHeader::SetColor(LvColor v)
{
    if (!(color_ == v)) {
        color_ = v;
        Invalidate(false);
    }
}

void TLvHeader::SetFont(const QFont &font)
{
    // Unless the owner is itself assigning the parent font, setting a font here first calls
    // SetParentFont(false). There is no equality check, so every call rebuilds the groups.
    if (!owner_->HasState(elvsAssigningParentFont))
        owner_->SetParentFont(false);
    font_ = font;
    owner_->Groups().Rebuild(false);
}

void TLvHeader::SetImages(const LvImageList *images)
{
    if (images_ != images) {
        images_ = images;
        owner_->Invalidate();
    }
}

bool TLvHeader::FixedSingleColumn()
{
    // Once a window handle exists, this getter lazily creates the single column, one pixel
    // narrower than the client area.
    if (fixedSingleColumn_ && owner_->HandleAllocated() && columns_->Count() == 0)
        columns_->Add()->SetWidth(owner_->ClientWidth() - 1);
    return fixedSingleColumn_;
}

void TLvHeader::SetFixedSingleColumn(bool v)
{
    if (fixedSingleColumn_ == v)
        return;
    // Without a handle only the flag changes; column visibility and widths are left as they are.
    if (owner_->HandleAllocated()) {
        // Turning the mode on hides every column after index 0 and turning it off shows them
        // again. Index 0 keeps its visibility.
        for (int i = 1; i < columns_->Count(); ++i)
            (*columns_)[i]->SetVisible(!v);
        if (v) {
            if (columns_->Count() == 0)
                columns_->Add();
            (*columns_)[0]->SetWidth(owner_->ClientWidth() - 1);
        }
        owner_->Groups().Rebuild(false);
    }
    fixedSingleColumn_ = v;
}

void TLvHeader::ForgetColumn(TLvColumn *column)
{
    if (pressedColumn_ == column)
        pressedColumn_ = nullptr;
    if (hotColumn_ == column)
        hotColumn_ = nullptr;
    if (dropDownColumn_ == column)
        dropDownColumn_ = nullptr;
    if (resizeColumn_ == column) {
        // A column freed under a resize ends the resize: the next move must not size a freed column.
        resizeColumn_ = nullptr;
        mouseState_ &= std::uint16_t(~(ehmResizing | ehmResizeArmed));
    }
    // Removes the column from the position order and the visible list. Positions of the remaining
    // columns are renumbered only by the next Rebuild.
    std::erase(positions_, column);
    std::erase(columns_->VisibleList(), column);
}

void TLvHeader::ClearPositions()
{
    positions_.clear();
    columns_->VisibleList().clear();
}

// The horizontal scroll offset applies only when the header scrolls with the view. Hit tests and
// painting add it to client coordinates to reach header coordinates.
int TLvHeader::ScrollX() const { return owner_->HeaderScrollsWithView() ? owner_->Scrollbars().OffsetX() : 0; }

void TLvHeader::Rebuild(bool force)
{
    // Skipped while the owner is updating or has no handle, unless force is set.
    if (!force && (owner_->Updating() || !owner_->HandleAllocated()))
        return;
    positions_.clear();
    columns_->VisibleList().clear();
    for (int i = 0; i < columns_->Count(); ++i)
        positions_.push_back((*columns_)[i]);
    // stable_sort keeps collection-index order for columns with equal Position(). Renumbering them
    // 0..n-1 then lets Position() serve as an index into positions_.
    std::stable_sort(positions_.begin(), positions_.end(),
                     [](const TLvColumn *a, const TLvColumn *b) { return a->Position() < b->Position(); });
    for (int i = 0; i < int(positions_.size()); ++i)
        positions_[std::size_t(i)]->SetPositionField(i);
    // The visible list is filled in collection-index order, not display order.
    for (int i = 0; i < columns_->Count(); ++i) {
        TLvColumn *column = (*columns_)[i];
        if (column->Visible()) {
            columns_->VisibleList().push_back(column);
            if (fixedSingleColumn_)
                column->SetWidthField(owner_->ClientWidth());
        }
    }
    headerRect_ = LvRect();
    const int height = Height();
    int x = 0;
    // Columns are laid out left to right in position order, and hidden columns get a zero-width
    // rectangle at the current x. With widths 50, hidden 30 and 30, the rectangles span 0–50,
    // 50–50 and 50–80.
    for (TLvColumn *column : positions_) {
        const int w = column->Visible() ? column->Width() : 0;
        column->SetDisplayRect({x, 0, x + w, height});
        headerRect_ = headerRect_.IsEmpty() ? column->DisplayRect() : headerRect_.United(column->DisplayRect());
        x += w;
    }
    // A header narrower than the client area is stretched to the client width, so the background
    // and hit area cover the rest. With columns totalling 300 and a client width of 400, right
    // becomes 400.
    if (headerRect_.Width() < owner_->ClientWidth()) {
        headerRect_.bottom = height;
        headerRect_.right = owner_->ClientWidth();
    }
}

void TLvHeader::Invalidate(bool immediate)
{
    // Repaints are dropped while the owner is updating, so a colour change inside an update shows
    // only when a later repaint happens.
    if (!owner_->Updating())
        owner_->Invalidate(immediate);
}

void TLvHeader::Paint(LvCanvas &canvas, const LvRect &rect)
{
    bool handled = false;
    // The handler may paint the background and set handled. The canvas is copied and restored so
    // the handler's changes to it do not reach the column painting.
    if (owner_->OnPaintHeaderBkGnd) {
        LvCanvas saved = canvas;
        owner_->OnPaintHeaderBkGnd(canvas, headerRect_, handled);
        canvas = saved;
    }
    // This falls back to a themed background, then to a plain fill. The fill width adds ScrollX()
    // so the scrolled-in part is covered too.
    if (!handled && !(owner_->Themed() && owner_->PaintThemedHeaderBackground(canvas, headerRect_)) && canvas.painter)
        canvas.painter->fillRect(LvRect(0, 0, owner_->ClientWidth() + ScrollX(), RuntimeHeight()).ToQRect(),
                                 ResolveColor(color_));
    // Only columns that intersect rect are painted, with clipping turned off before each column
    // view draws.
    for (TLvColumn *column = FirstColumnInRect(rect); column; column = NextColumnInRect(column, rect)) {
        if (canvas.painter)
            canvas.painter->setClipping(false);
        column->View()->Paint(column, canvas);
    }
}

TLvColumn *TLvHeader::FirstVisibleColumn() const
{
    for (TLvColumn *c : positions_)
        if (c->Visible())
            return c;
    return nullptr;
}

TLvColumn *TLvHeader::LastColumnByPosition() const { return positions_.empty() ? nullptr : positions_.back(); }

TLvColumn *TLvHeader::NextVisibleColumn(const TLvColumn *column) const
{
    // Position() is used as an index into positions_, which holds only after Rebuild. A null
    // column starts the search at the first position.
    for (int i = column ? column->Position() + 1 : 0; i < int(positions_.size()); ++i)
        if (positions_[std::size_t(i)]->Visible())
            return positions_[std::size_t(i)];
    return nullptr;
}

TLvColumn *TLvHeader::PrevVisibleColumn(const TLvColumn *column) const
{
    // A null column starts the search from the last position.
    for (int i = column ? column->Position() - 1 : int(positions_.size()) - 1; i >= 0; --i)
        if (positions_[std::size_t(i)]->Visible())
            return positions_[std::size_t(i)];
    return nullptr;
}

TLvColumn *TLvHeader::NextColumn(const TLvColumn *column) const
{
    // Steps through collection index, not display order; column must not be null.
    const int i = column->Index() + 1;
    return i < columns_->Count() ? (*columns_)[i] : nullptr;
}

TLvColumn *TLvHeader::PrevColumn(const TLvColumn *column) const
{
    const int i = column->Index() - 1;
    return i >= 0 ? (*columns_)[i] : nullptr;
}

TLvColumn *TLvHeader::FirstColumnInRect(const LvRect &r) const
{
    for (TLvColumn *c : positions_)
        if (c->Visible() && c->DisplayRect().left < r.right && c->DisplayRect().right > r.left)
            return c;
    return nullptr;
}

TLvColumn *TLvHeader::NextColumnInRect(const TLvColumn *column, const LvRect &r) const
{
    // Zero-width and hidden columns are skipped. The first remaining column that misses rect ends
    // the walk, because display rectangles only move further right.
    for (int i = column->Position() + 1; i < int(positions_.size()); ++i) {
        TLvColumn *c = positions_[std::size_t(i)];
        if (!c->Visible() || c->Width() == 0)
            continue;
        if (c->DisplayRect().left < r.right && c->DisplayRect().right > r.left)
            return c;
        return nullptr;
    }
    return nullptr;
}

TLvColumn *TLvHeader::ColumnAt(QPoint p) const
{
    // Searching from the last position means a later column wins when several rectangles contain
    // p.
    for (auto it = positions_.rbegin(); it != positions_.rend(); ++it)
        if ((*it)->Visible() && (*it)->DisplayRect().Contains(p))
            return *it;
    return nullptr;
}

TLvColumn *TLvHeader::ResizeEdgeAt(QPoint p) const
{
    // Resizing is allowed only when sizeable_ is set and p lies strictly inside the header's
    // height.
    if (!sizeable_ || p.y() <= 0 || p.y() >= Height())
        return nullptr;
    const int rightLimit = owner_->ClientWidth() + ScrollX();
    for (auto it = positions_.rbegin(); it != positions_.rend(); ++it) {
        TLvColumn *c = *it;
        const int r = c->DisplayRect().right;
        // The edge zone is right−4 < x ≤ right+4, so a right edge at 100 takes x from 97 to 104.
        // Edges beyond the visible client width are ignored, and the reverse search prefers the
        // later column when zones overlap.
        if (c->Visible() && r - 4 < p.x() && p.x() <= r + 4 && r <= rightLimit)
            return c;
    }
    return nullptr;
}

TLvColumn *TLvHeader::CheckBoxColumnAt(QPoint p) const
{
    TLvColumn *c = ColumnAt(p);
    // There are no header check boxes when the owner's column paint info has no check type. The
    // check area comes from the column view's rectangle array.
    if (!c || owner_->PaintInfoColumn().CheckType() == TLvCheckType::ectNone)
        return nullptr;
    TLvRectArrayObject r;
    c->View()->ItemRectArray(c, r);
    return r.CheckArea.Contains(p) ? c : nullptr;
}

TLvColumn *TLvHeader::DropDownColumnAt(QPoint p) const
{
    TLvColumn *c = ColumnAt(p);
    if (!c || !c->DropDownButton().Visible())
        return nullptr;
    TLvRectArrayObject r;
    c->View()->ItemRectArray(c, r);
    return r.DropDownArrowArea.Contains(p) ? c : nullptr;
}

TLvColumn *TLvHeader::HotColumnAt(QPoint p) const
{
    // The client rectangle is shifted by the scroll offset into header coordinates.
    const LvRect client = owner_->ClientRect().Translated(ScrollX(), 0);
    for (TLvColumn *c : positions_) {
        if (!c->Visible())
            continue;
        LvRect r = c->DisplayRect();
        // Each column's hot area reaches 5 px past its right edge. Because the search runs in
        // forward order, x = 102 still picks a column ending at 100 over its neighbour.
        r.right += 5;
        if (r.Intersected(client).Contains(p))
            return c;
    }
    return nullptr;
}

void TLvHeader::Capture()
{
    // Capture sets these three pieces of state together, and ReleaseCapture clears the same three.
    mouseState_ |= ehmCaptured;
    owner_->Include(elvsHeaderCapture);
    owner_->SetHeaderCapture(true);
}

void TLvHeader::ReleaseCapture()
{
    mouseState_ &= std::uint16_t(~ehmCaptured);
    owner_->Exclude(elvsHeaderCapture);
    owner_->SetHeaderCapture(false);
}

void TLvHeader::LeftDown(QPoint p, TShiftState shift)
{
    mouseState_ |= ehmLeftDown;
    // A press on an armed edge turns into a live resize, and nothing else is tested.
    if (mouseState_ & ehmResizeArmed) {
        mouseState_ = std::uint16_t((mouseState_ & ~ehmResizeArmed) | ehmResizing);
        return;
    }
    // The order of precedence is check box, then enabled drop-down button, then a plain column
    // press.
    if (TLvColumn *c = CheckBoxColumnAt(p)) {
        mouseState_ |= ehmCheckPending;
        SetHotColumn(nullptr, p);
        owner_->CheckManager().SetPendingObject(c);
        return;
    }
    if (TLvColumn *c = DropDownColumnAt(p); c && c->DropDownButton().Enabled()) {
        // A drop-down button of another column that was hot is reset before switching to this one.
        if (dropDownColumn_ != c)
            SetDropDownHot(nullptr);
        dropDownColumn_ = c;
        // Sets the 4 and 2 bits of the button state. MouseMove and LeftUp test bit 4 to tell that
        // this button is held down.
        c->DropDownButton().SetState(c->DropDownButton().State() | 4 | 2);
        return;
    }
    TLvColumn *c = ColumnAt(p);
    // Non-clickable columns are still recorded here, but they get no capture and no pressed look;
    // LeftUp then only repaints them.
    pressedColumn_ = c;
    if (c && c->Clickable()) {
        if (owner_->PaintInfoColumn().HotTrack())
            SetHotColumn(nullptr, p);
        Capture();
        mouseState_ |= ehmClicking;
        c->SetPressed(true);
        // The press point is kept so that MouseMove can measure the drag threshold from it.
        if (draggable_) {
            mouseState_ |= ehmDragPossible;
            pressPoint_ = p;
        }
        c->Invalidate(true);
        if (owner_->OnHeaderMouseDown)
            owner_->OnHeaderMouseDown(TCommonMouseButton::cmbLeft, shift, p.x(), p.y(), c);
    }
}

void TLvHeader::SetHotColumn(TLvColumn *column, QPoint p)
{
    // Hot tracking moves from the old column to the new one only on a change. The capture rule
    // below runs on every call.
    if (column != hotColumn_) {
        if (hotColumn_)
            hotColumn_->SetHotTracking(false);
        hotColumn_ = column;
        if (hotColumn_)
            hotColumn_->SetHotTracking(true, p);
    }
    // Held while a column is hot, so that leaving the header still reaches it and cools the column; let
    // go once none is (also when the hot column was freed) unless a button or an armed edge holds it.
    if (hotColumn_) {
        if (!(mouseState_ & ehmCaptured))
            Capture();
    } else if ((mouseState_ & ehmCaptured) && !(mouseState_ & (ehmLeftDown | ehmRightDown | ehmResizeArmed))) {
        ReleaseCapture();
    }
}

void TLvHeader::SetDropDownHot(TLvColumn *column)
{
    // The previous button's whole state is reset to 0. Passing the current column keeps its state
    // and adds bit 1.
    if (dropDownColumn_ && dropDownColumn_ != column)
        dropDownColumn_->DropDownButton().SetState(0);
    dropDownColumn_ = column;
    if (column)
        column->DropDownButton().SetState(column->DropDownButton().State() | 1);
}

void TLvHeader::MouseMove(QPoint p, TShiftState shift)
{
    // Read before any branch runs, so one move sees a consistent pressed state.
    const bool dropDownPressed = dropDownColumn_ && (dropDownColumn_->DropDownButton().State() & 4);
    if (!(mouseState_ & ehmCaptured) && hotColumn_)
        Capture();
    // Hot tracking is frozen while resizing, dragging, clicking or holding a drop-down button.
    const bool busy = (mouseState_ & (ehmResizing | ehmResizeArmed | ehmDragging | ehmClicking)) || dropDownPressed;
    if (!busy && owner_->PaintInfoColumn().HotTrack())
        SetHotColumn(HotColumnAt(p), p);
    bool dropDownMove = false;
    TLvCollectionItem *hotCheck = nullptr;
    if (mouseState_ & ehmResizing) {
        if (resizeColumn_) {
            // The new width is the pointer x minus the column's left edge: a left edge of 40 and x
            // = 160 give 120.
            const int newWidth = p.x() - resizeColumn_->DisplayRect().left;
            bool allow = true;
            if (owner_->OnColumnSizeChanging)
                owner_->OnColumnSizeChanging(resizeColumn_, resizeColumn_->Width(), newWidth, allow);
            // resizeColumn_ is checked again because the handler may free the column, and
            // ForgetColumn then clears the pointer.
            if (allow && resizeColumn_) {
                resizeColumn_->SetWidth(newWidth);
                owner_->Groups().Rebuild(true);
                owner_->Invalidate();
            }
        }
    } else if (mouseState_ & ehmResizeArmed) {
        // Leaving the armed edge disarms it. Capture is released and taken again only if a column
        // is still hot, matching the rule in SetHotColumn.
        if (ResizeEdgeAt(p) != resizeColumn_) {
            resizeColumn_ = nullptr;
            mouseState_ &= std::uint16_t(~ehmResizeArmed);
            ReleaseCapture();
            owner_->SetCursorNumber(0);
            if (hotColumn_)
                Capture();
        }
    } else if ((mouseState_ & ehmDragPossible) && draggable_ && pressedColumn_ && DragThresholdCrossed(pressPoint_, p)) {
        // The pressed column is dragged: it stops being pressed and the drag runs to its end.
        mouseState_ = std::uint16_t((mouseState_ & ~(ehmDragPossible | ehmClicking)) | ehmDragging);
        TLvColumn *column = pressedColumn_;
        column->SetPressed(false);
        pressedColumn_ = nullptr;
        column->Invalidate(true);
        // The owner runs the drag from here; the header only records ehmDragging until the button
        // is released.
        owner_->BeginHeaderDrag(column, p);
    } else if (mouseState_ & ehmClicking) {
        // The pressed column is drawn pressed only while the pointer is over it.
        if (pressedColumn_)
            pressedColumn_->SetPressed(ColumnAt(p) == pressedColumn_);
    } else if (dropDownPressed) {
        dropDownMove = true;
        const std::uint8_t state = dropDownColumn_->DropDownButton().State();
        dropDownColumn_->DropDownButton().SetState(DropDownColumnAt(p) == dropDownColumn_ ? (state | 2) : (state & ~2));
    } else if (TLvColumn *check = CheckBoxColumnAt(p)) {
        // Over a check box: neither an edge nor a drop-down button.
        hotCheck = check;
    } else if (TLvColumn *edge = ResizeEdgeAt(p)) {
        // The handler is asked with an unchanged width whether this edge may be armed at all.
        bool allow = true;
        if (owner_->OnColumnSizeChanging)
            owner_->OnColumnSizeChanging(edge, edge->Width(), edge->Width(), allow);
        if (allow) {
            // Capture is released and taken again around arming, so it ends up held for the armed
            // edge.
            ReleaseCapture();
            mouseState_ |= ehmResizeArmed;
            resizeColumn_ = edge;
            owner_->SetCursorNumber(768);
            Capture();
        }
    } else if (TLvColumn *dropDown = DropDownColumnAt(p)) {
        dropDownMove = true;
        SetDropDownHot(dropDown);
    } else {
        owner_->SetCursorNumber(0);
        if (owner_->OnHeaderMouseMove)
            owner_->OnHeaderMouseMove(shift, p.x(), p.y());
    }
    // A pending check box is marked away while the pointer is off it, and marked back when the
    // pointer returns.
    if (mouseState_ & ehmCheckPending) {
        TLvCollectionItem *pending = owner_->CheckManager().PendingObject();
        if (pending)
            pending->SetCheckPendingAway(CheckBoxColumnAt(p) != pending);
    }
    // The pressed box tells through its pending state whether the pointer is still on it; as the hot-check
    // object it would have the same flag set on top of that.
    if (hotCheck && hotCheck == owner_->CheckManager().PendingObject())
        hotCheck = nullptr;
    owner_->HotTrackCheckObject(hotCheck);
    // The drop-down hot state is cleared unless this move was over a button.
    if (!dropDownMove)
        SetDropDownHot(nullptr);
}

void TLvHeader::LeftUp(QPoint p, TShiftState shift)
{
    if (mouseState_ & ehmCheckPending) {
        // The check box column under the release point is toggled, and the pending object is
        // cleared either way.
        if (TLvColumn *c = CheckBoxColumnAt(p))
            c->SetChecked(!c->Checked());
        if (TLvCollectionItem *pending = owner_->CheckManager().PendingObject())
            pending->SetCheckPendingAway(false);
        owner_->CheckManager().SetPendingObject(nullptr);
    } else if (mouseState_ & ehmResizing) {
        // Live widths were already applied during the moves, so only the final event is sent here.
        if (resizeColumn_ && owner_->OnColumnSizeChanged)
            owner_->OnColumnSizeChanged(resizeColumn_);
    } else if (dropDownColumn_ && (dropDownColumn_->DropDownButton().State() & 4)) {
        TLvColumn *c = dropDownColumn_;
        // The button counts as clicked only if it is released over the same column's button. The
        // menu opens under the arrow, in view coordinates.
        if (DropDownColumnAt(p) == c) {
            bool doDefault = true;
            if (owner_->OnColumnDropDownButtonClick)
                owner_->OnColumnDropDownButtonClick(c, TCommonMouseButton::cmbLeft, shift, p, doDefault);
            if (doDefault && c->DropDownButton().Menu()) {
                TLvRectArrayObject r;
                c->View()->ItemRectArray(c, r);
                owner_->PopupMenu(c->DropDownButton().Menu(),
                                  QPoint(r.DropDownArrowArea.left - ScrollX(), r.DropDownArrowArea.bottom));
            }
        }
        SetDropDownHot(nullptr);
    } else if (pressedColumn_ && pressedColumn_->Pressed()) {
        TLvColumn *c = pressedColumn_;
        ClickColumn(c);
        if (owner_->OnColumnClick)
            owner_->OnColumnClick(TCommonMouseButton::cmbLeft, shift, c);
    } else if (pressedColumn_) {
        pressedColumn_->Invalidate(false);
    }
    // No header mouse-up event is sent after a resize or a drag.
    if (!(mouseState_ & (ehmResizing | ehmDragging)) && owner_->OnHeaderMouseUp)
        owner_->OnHeaderMouseUp(TCommonMouseButton::cmbLeft, shift, p.x(), p.y(), ColumnAt(p));
    mouseState_ &= std::uint16_t(~(ehmLeftDown | ehmResizing | ehmClicking | ehmDragging | ehmDragPossible | ehmCheckPending));
    // Capture stays held only while an edge is armed.
    if (!(mouseState_ & ehmResizeArmed))
        ReleaseCapture();
}

void TLvHeader::SetDraggable(bool v)
{
    if (draggable_ == v)
        return;
    draggable_ = v;
    owner_->DragEnabledChanged();
}

void TLvHeader::ClickColumn(TLvColumn *column)
{
    column->SetPressed(false);
    // Columns without AutoToggleSortGlyph only lose their pressed look.
    if (!column->AutoToggleSortGlyph())
        return;
    // The bracket groups the focus, sort and regroup changes into one update.
    LvUpdateBracket update(*owner_);
    TLvColumn *old = owner_->Selection().FocusedColumnField();
    owner_->Selection().SetFocusedColumn(column);
    if (old && old != column)
        old->SetSortDirection(TLvSortDirection::esdNone);
    // The first click sorts ascending, and later clicks alternate. Both "none" and "descending"
    // lead to ascending.
    column->SetSortDirection(column->SortDirection() == TLvSortDirection::esdAscending ? TLvSortDirection::esdDescending
                                                                                        : TLvSortDirection::esdAscending);
    // Regrouping runs only when auto regroup is on and the group top margin is visible.
    if (owner_->Sort().AutoRegroup() && owner_->PaintInfoGroup().MarginTop().Visible())
        owner_->Sort().ReGroup(column);
}

void TLvHeader::DblClick(TCommonMouseButton button, QPoint p, TShiftState shift)
{
    // A double click on an armed edge auto-sizes that column if the column allows it. Both
    // double-click events still follow.
    if ((mouseState_ & ehmResizeArmed) && resizeColumn_ && resizeColumn_->AutoSizeOnDblClk())
        resizeColumn_->AutoSizeToFit();
    if (owner_->OnHeaderDblClick)
        owner_->OnHeaderDblClick(button, p, shift);
    if (TLvColumn *c = ColumnAt(p); c && owner_->OnColumnDblClick)
        owner_->OnColumnDblClick(button, shift, c, p);
}

void TLvHeader::RightDown(QPoint p, TShiftState shift)
{
    mouseState_ |= ehmRightDown;
    // A right press takes no capture and changes no column state.
    if (owner_->OnHeaderMouseDown)
        owner_->OnHeaderMouseDown(TCommonMouseButton::cmbRight, shift, p.x(), p.y(), ColumnAt(p));
}

void TLvHeader::RightUp(QPoint p, TShiftState shift)
{
    // ehmLeftDown and capture are left as they are, so a left-button operation still running keeps
    // its capture.
    mouseState_ &= std::uint16_t(~(ehmRightDown | ehmResizing | ehmClicking | ehmDragging | ehmDragPossible));
    if (owner_->OnHeaderMouseUp)
        owner_->OnHeaderMouseUp(TCommonMouseButton::cmbRight, shift, p.x(), p.y(), ColumnAt(p));
}

void TLvHeader::MouseLeft()
{
    // Clearing the hot column may release capture through SetHotColumn.
    SetHotColumn(nullptr, {});
    SetDropDownHot(nullptr);
    owner_->HotTrackCheckObject(nullptr);
}

void TLvHeader::EndMouseOperation()
{
    // Every mouse flag except ehmCheckPending is cleared; the hot, pressed and drop-down column
    // pointers are kept.
    mouseState_ &= std::uint16_t(~(ehmCaptured | ehmResizing | ehmDragging | ehmDragPossible | ehmClicking |
                                   ehmResizeArmed | ehmLeftDown | ehmRightDown));
    ReleaseCapture();
}

int TLvHeader::MeasureWidth() const { return owner_->ClientWidth(); }

void TLvHeader::SizeChanged()
{
    // On the first call the width is only recorded, so d is 0 and no spring column changes.
    if (lastHeaderWidth_ == -1)
        lastHeaderWidth_ = MeasureWidth();
    if (fixedSingleColumn_) {
        // In single-column mode, column 0 is kept one pixel narrower than the client area.
        if (columns_->Count() > 0 && (*columns_)[0]->Width() != owner_->ClientWidth() - 1) {
            (*columns_)[0]->SetWidth(owner_->ClientWidth() - 1);
            owner_->Groups().Rebuild(true);
        }
    } else {
        const int d = MeasureWidth() - lastHeaderWidth_;
        std::vector<TLvColumn *> springs;
        for (TLvCollectionItem *c : columns_->VisibleList())
            if (static_cast<TLvColumn *>(c)->AutoSpring())
                springs.push_back(static_cast<TLvColumn *>(c));
        if (d != 0 && !springs.empty()) {
            // The change is split evenly among visible AutoSpring columns, and fractions carry
            // over in SpringRest. With d = +5 and two springs, each gets +2 and keeps 0.5; a
            // second +5 then gives each +3.
            const double share = std::abs(d) / double(springs.size());
            double remaining = std::abs(d);
            for (TLvColumn *c : springs) {
                const double e = c->SpringRest() + share;
                if (e >= 1) {
                    const int whole = int(e);
                    c->SetWidth(c->Width() + (d > 0 ? whole : -whole));
                }
                c->SpringRest() = float(e - std::floor(e));
                remaining -= share;
                if (remaining < 0)
                    break;
            }
        }
    }
    // The width is recorded on every call, so the next change is measured from here.
    lastHeaderWidth_ = MeasureWidth();
}

} // namespace gdvorn::lv
