/*
 * Implements the selection manager, the tracker for a pending check box and the rubber band that
 * selects by dragging. Items report each state change through GainingSelection and
 * LosingSelection, which keep the selected count and count toggles. BeginChange and EndChange form
 * a nestable bracket, so a batch of toggles raises one notification when the outermost bracket
 * closes, while a toggle outside any bracket notifies at once. A separate grouping counter holds
 * back the relinking of adjacent selected items until it drops to zero. The rubber band runs
 * Accept, Begin, a series of moves and End, and each move passes the new and the previous band
 * rectangle to DragSelect.
 */
#include "listview/LvSelection.h"

#include "listview/ListviewCore.h"

namespace gdvorn::lv {

// Invalidates the whole control; the header's painting properties (BlendIcon, Gradient and others)
// call it from their setters.
void TLvSelectionManager::Repaint() { owner_->Invalidate(); }

// The auto-scroll settings live only in the owner's drag-rect manager; these accessors forward
// both ways, and the selection manager keeps no copy.
bool TLvSelectionManager::AutoScroll() const { return owner_->DragRectManager().AutoScroll(); }
void TLvSelectionManager::SetAutoScroll(bool v) { owner_->DragRectManager().SetAutoScroll(v); }
int TLvSelectionManager::AutoScrollAccelerator() const { return owner_->DragRectManager().AutoScrollAccelerator(); }
void TLvSelectionManager::SetAutoScrollAccelerator(int v) { owner_->DragRectManager().SetAutoScrollAccelerator(v); }
int TLvSelectionManager::AutoScrollDelay() const { return owner_->DragRectManager().AutoScrollDelay(); }
void TLvSelectionManager::SetAutoScrollDelay(int v) { owner_->DragRectManager().SetAutoScrollDelay(v); }
int TLvSelectionManager::AutoScrollMargin() const { return owner_->DragRectManager().AutoScrollMargin(); }
void TLvSelectionManager::SetAutoScrollMargin(int v) { owner_->DragRectManager().SetAutoScrollMargin(v); }
int TLvSelectionManager::AutoScrollTime() const { return owner_->DragRectManager().AutoScrollTime(); }
void TLvSelectionManager::SetAutoScrollTime(int v) { owner_->DragRectManager().SetAutoScrollTime(v); }

// Clearing must happen while Enabled_ is still true, because BulkChange does nothing when the
// manager is off; swapping the two steps would switch off with the old selection still in place.
void TLvSelectionManager::SetEnabled(bool value)
{
    if (Enabled_ == value)
        return;
    if (!value)
        ClearAll();
    Enabled_ = value;
}

// Any change of mode clears the whole selection first, under the old mode, so a multi-item
// selection never carries over into single-select.
void TLvSelectionManager::SetMultiSelect(bool value)
{
    if (MultiSelect_ == value)
        return;
    ClearAll();
    MultiSelect_ = value;
}

// Only the outermost opening resets the toggle counter, so nested brackets add to one shared
// count.
void TLvSelectionManager::BeginChange()
{
    if (changeCount_ == 0)
        toggledCount_ = 0;
    ++changeCount_;
}

// The depth is clamped at zero, so an extra EndChange leaves no negative depth for the next
// bracket. The notification fires only if some item toggled inside the bracket; while the owner is
// being destroyed, the count is still reset but nothing is raised. Example: ClearAll over five
// selected items counts five toggles and raises one notification here.
void TLvSelectionManager::EndChange()
{
    if (--changeCount_ <= 0) {
        changeCount_ = 0;
        if (toggledCount_ > 0) {
            toggledCount_ = 0;
            if (!owner_->Destroying()) {
                owner_->NotifyAccessibility(0x8006);
                if (owner_->OnItemSelectionsChanged)
                    owner_->OnItemSelectionsChanged();
            }
        }
    }
}

// Relinks only when the outermost grouping bracket closes; the call is not forced, so it does
// nothing while GroupSelections is off.
void TLvSelectionManager::EndGrouping()
{
    if (--groupingCount_ <= 0) {
        groupingCount_ = 0;
        RebuildSelectionGroups(false);
    }
}

// The rebuild is forced so that switching off also runs it: the non-forced path would return at
// once and leave the old run links on the items.
void TLvSelectionManager::SetGroupSelections(bool value)
{
    if (GroupSelections_ == value)
        return;
    GroupSelections_ = value;
    LvUpdateBracket update(*owner_);
    RebuildSelectionGroups(true);
}

// Walks each group's visible items in order, clearing every item's link. Each run of two or more
// adjacent selected items is linked to one shared list whose rectangle is the union of their
// display rectangles. Example: the states selected, selected, unselected, selected give one run of
// the first two items, and the lone fourth item gets no link. Runs never span two groups, and
// items not in a visible list are left untouched. With GroupSelections off (reached only when
// forced), every visible item just loses its link.
void TLvSelectionManager::RebuildSelectionGroups(bool force)
{
    if (!force && (!GroupSelections_ || groupingCount_ > 0))
        return;
    TLvGroups &groups = owner_->Groups();
    for (int g = 0; g < groups.Count(); ++g) {
        const auto &visible = groups[g]->VisibleItems();
        std::size_t i = 0;
        while (i < visible.size()) {
            TLvItem *item = visible[i];
            item->SetSelectionGroup(nullptr);
            ++i;
            if (!item->Selected() || !GroupSelections_)
                continue;
            // The run is created only on the second selected item, so a single selected item never
            // gets a list.
            std::shared_ptr<TLvSelectionGroupList> run;
            while (i < visible.size()) {
                TLvItem *next = visible[i];
                next->SetSelectionGroup(nullptr);
                if (!next->Selected())
                    break;
                if (!run) {
                    run = std::make_shared<TLvSelectionGroupList>();
                    run->FirstItem = item;
                    run->DisplayRect = item->DisplayRect();
                    run->Items.push_back(item);
                    item->SetSelectionGroup(run);
                }
                run->Items.push_back(next);
                run->DisplayRect = run->DisplayRect.United(next->DisplayRect());
                next->SetSelectionGroup(run);
                ++i;
            }
        }
    }
}

// Outside any change bracket each toggle is announced immediately; inside one, EndChange announces
// it.
void TLvSelectionManager::NotifyRule()
{
    if (changeCount_ == 0 && toggledCount_ > 0) {
        toggledCount_ = 0;
        if (!owner_->Destroying()) {
            owner_->NotifyAccessibility(0x8006);
            if (owner_->OnItemSelectionsChanged)
                owner_->OnItemSelectionsChanged();
        }
    }
}

// In single-select the other items are cleared first, so the count goes up only after they have
// been deselected.
void TLvSelectionManager::GainingSelection(TLvItem *item)
{
    if (!MultiSelect_)
        ClearAllExcept(item);
    ++count_;
    if (!MultiSelect_)
        SetFocusedItem(item);
    ++toggledCount_;
    NotifyRule();
}

// Only this item's link is removed; the rest of its run keep theirs until the next rebuild.
void TLvSelectionManager::LosingSelection(TLvItem *item)
{
    --count_;
    item->SetSelectionGroup(nullptr);
    ++toggledCount_;
    NotifyRule();
}

// Only drops the pointers; nothing is called on the item, which is being destroyed.
void TLvSelectionManager::ForgetItem(TLvItem *item)
{
    if (anchorItem_ == item)
        anchorItem_ = nullptr;
    if (focusedItem_ == item)
        focusedItem_ = nullptr;
}

void TLvSelectionManager::ForgetColumn(TLvColumn *column)
{
    if (focusedColumn_ == column)
        focusedColumn_ = nullptr;
}

// The brackets make the whole batch raise one notification and one group rebuild. Every item of
// every group is visited, hidden ones too, and the except item keeps its state in both modes. A
// disabled manager returns before doing anything, including the drag-item reset.
void TLvSelectionManager::BulkChange(Bulk kind, TLvItem *except)
{
    if (!Enabled_)
        return;
    Brackets brackets(*this);
    TLvGroups &groups = owner_->Groups();
    // Clearing stops as soon as the count reaches zero, so the walk ends at the last selected item
    // instead of running through every group.
    for (int g = 0; g < groups.Count() && !(kind == Bulk::Clear && count_ <= 0); ++g) {
        TLvItems &items = groups[g]->Items();
        for (int i = 0; i < items.Count() && !(kind == Bulk::Clear && count_ <= 0); ++i)
            if (items[i] != except)
                items[i]->SetSelected(kind == Bulk::Select);
    }
    // A drag pending on an item of the old selection would carry what the user no longer holds.
    owner_->ForgetDragItem();
}

void TLvSelectionManager::ClearAll() { BulkChange(Bulk::Clear, nullptr); }

void TLvSelectionManager::ClearAllExcept(TLvItem *item) { BulkChange(Bulk::Clear, item); }

// Has no effect in single-select mode.
void TLvSelectionManager::SelectAll()
{
    if (MultiSelect_)
        BulkChange(Bulk::Select, nullptr);
}

// Only adds to the selection: items outside the rectangle keep their state unless clearFirst has
// cleared them.
void TLvSelectionManager::SelectRect(const LvRect &documentRect, bool clearFirst)
{
    if (!Enabled_ || !MultiSelect_)
        return;
    Brackets brackets(*this);
    if (clearFirst)
        ClearAll();
    TLvGroups &groups = owner_->Groups();
    for (TLvItem *item = groups.FirstVisibleItemInRect(documentRect); item;
         item = groups.NextVisibleItemInRect(item, documentRect))
        item->SetSelected(true);
}

void TLvSelectionManager::SelectRange(TLvItem *from, TLvItem *to, bool clearFirst, bool asRectangle)
{
    if (!Enabled_ || !MultiSelect_)
        return;
    Brackets brackets(*this);
    // clearFirst clears even when an end is missing, so a null end turns the call into a plain
    // clear.
    if (clearFirst)
        ClearAll();
    if (!from || !to)
        return;
    // The rectangle form selects whatever touches the bounding box of both items' display
    // rectangles.
    if (asRectangle) {
        SelectRect(from->DisplayRect().United(to->DisplayRect()), false);
        return;
    }
    // Orders the two ends by item index within one group, otherwise by group index. Example: from
    // at index 7 and to at index 3 of the same group are swapped, and items 3 to 7 are selected.
    const bool sameGroup = from->Group() == to->Group();
    if (sameGroup ? to->Index() < from->Index() : to->Group()->Index() < from->Group()->Index())
        std::swap(from, to);
    TLvGroups &groups = owner_->Groups();
    // The walk stops before to, which is selected afterwards; this also covers from being equal to
    // to.
    for (TLvItem *item = from; item && item != to; item = groups.NextVisibleItem(item))
        item->SetSelected(true);
    to->SetSelected(true);
}

// Without Control, an item under the current band is selected and one the band has just left is
// deselected; items the band never touched keep their state. With Control, an item toggles only
// when the band edge crosses it, so moving back over it restores its earlier state. Example: an
// item that was selected before the drag becomes unselected when a Control band enters it.
void TLvSelectionManager::DragSelect(const LvRect &current, const LvRect &previous, TCommonKeyStates keys)
{
    if (!Enabled_ || !MultiSelect_)
        return;
    Brackets brackets(*this);
    const LvRect both = current.United(previous);
    if (both.IsEmpty())
        return;
    TLvGroups &groups = owner_->Groups();
    // The items are collected before any state changes, so the walk by rectangle is finished
    // before SetSelected runs.
    std::vector<TLvItem *> met;
    for (TLvItem *item = groups.FirstVisibleItemInRect(both); item; item = groups.NextVisibleItemInRect(item, both))
        met.push_back(item);
    for (TLvItem *item : met) {
        TLvViewItem *view = item->View();
        const bool inCurrent = view->RectTouchesItem(item, current, true);
        const bool inPrevious = view->RectTouchesItem(item, previous, true);
        if (keys & cksControl) {
            if (inCurrent != inPrevious)
                item->SetSelected(!item->Selected());
        } else if (inCurrent) {
            item->SetSelected(true);
        } else if (inPrevious) {
            item->SetSelected(false);
        }
    }
}

// A null clears the field before the old item is told, so that item already sees no focus. An
// invisible, disabled or already focused item is refused. If the old item stays focused after
// being told to lose focus, the move is dropped.
void TLvSelectionManager::SetFocusedItem(TLvItem *item)
{
    if (!item) {
        TLvItem *old = focusedItem_;
        focusedItem_ = nullptr;
        if (old)
            old->SetFocused(false);
        return;
    }
    if (!item->Visible() || !item->Enabled() || item == focusedItem_)
        return;
    if (TLvItem *old = focusedItem_) {
        old->SetFocused(false);
        if (old->Focused())
            return;
    }
    focusedItem_ = item;
    item->SetFocused(true);
    // A focused caption shows in full: the group may need more room for it.
    if (!item->HasState(cisDestroying) && item->Group() &&
        item->Group()->ClientRect().bottom < item->ItemRectArray(nullptr).FullCaptionArea.bottom)
        owner_->Groups().Rebuild(false);
}

// An invisible or disabled item is ignored, and the previous anchor stays.
void TLvSelectionManager::SetAnchorItem(TLvItem *item)
{
    if (!item)
        anchorItem_ = nullptr;
    else if (item->Visible() && item->Enabled())
        anchorItem_ = item;
}

// The header may return none, in which case this stays null and is tried again on the next read.
TLvColumn *TLvSelectionManager::FocusedColumn()
{
    if (!focusedColumn_)
        SetFocusedColumn(owner_->Header().FirstVisibleColumn());
    return focusedColumn_;
}

// Both the old and the new column repaint, so the focus mark moves on screen.
void TLvSelectionManager::SetFocusedColumn(TLvColumn *column)
{
    if (column == focusedColumn_)
        return;
    if (focusedColumn_) {
        focusedColumn_->SetFocused(false);
        focusedColumn_->Invalidate(true);
    }
    focusedColumn_ = column;
    if (column) {
        column->SetFocused(true);
        column->Invalidate(true);
    }
}

// Returns items in display order and looks at visible items only: a selected item that is not in a
// visible list is never returned.
TLvItem *TLvSelectionManager::First() const
{
    TLvGroups &groups = owner_->Groups();
    for (TLvItem *item = groups.FirstVisibleItem(); item; item = groups.NextVisibleItem(item))
        if (item->Selected())
            return item;
    return nullptr;
}

TLvItem *TLvSelectionManager::Next(const TLvItem *after) const
{
    TLvGroups &groups = owner_->Groups();
    for (TLvItem *item = groups.NextVisibleItem(after); item; item = groups.NextVisibleItem(item))
        if (item->Selected())
            return item;
    return nullptr;
}

// count_ includes selected items that the visible walk skips, so the vector can be shorter than
// Count(); the reserve is clamped at zero.
std::vector<TLvItem *> TLvSelectionManager::SelectedItems() const
{
    std::vector<TLvItem *> items;
    items.reserve(std::size_t(std::max(0, count_)));
    for (TLvItem *item = First(); item; item = Next(item))
        items.push_back(item);
    return items;
}

// ---------------------------------------------------------------------------------------------------

void TLvCheckManager::SetPendingObject(TLvCollectionItem *object)
{
    // Setting the current object again changes no flags.
    if (object == pending_)
        return;
    if (pending_)
        pending_->SetCheckPending(false);
    pending_ = object;
    if (pending_)
        pending_->SetCheckPending(true);
}

// ---------------------------------------------------------------------------------------------------

bool TLvDragRectManager::Enabled() const { return core_->Selection().EnableDragSelect(); }

// The enabled state is stored as the selection's EnableDragSelect, not in this manager.
void TLvDragRectManager::StoreEnabled(bool v) { core_->Selection().SetEnableDragSelect(v); }

// Accepts only a button whose bit is in MouseButtonSelRect. Example: with the default mask 3, left
// (1) and right (2) start a band but middle (4) does not. Both points start at the press point.
bool TLvDragRectManager::Accept(TCommonMouseButton button, QPoint documentPoint)
{
    TLvSelectionManager &s = core_->Selection();
    if (!Enabled() || !(s.MouseButtonSelRect() & TLvSelectionManager::ButtonBit(button)))
        return false;
    anchor_ = drag_ = documentPoint;
    return true;
}

// previous_ starts as the one-pixel band at the anchor, so the first move compares against it; the
// drag is entered with no data object and no drop effect, in window coordinates.
void TLvDragRectManager::Begin()
{
    previous_ = CurrentRect();
    TCommonDropEffect effect = TCommonDropEffect::cdeNone;
    DragEnter(nullptr, effect, 0, core_->Scrollbars().MapViewToWindow(drag_));
}

// The rectangle is normalized and at least one pixel in each direction, so the band is never empty
// and DragSelect never returns early on it. Example: anchor (10, 20) and drag (4, 20) give left 4,
// right 10, top 20, bottom 21.
LvRect TLvDragRectManager::CurrentRect() const
{
    LvRect r = LvRect(anchor_.x(), anchor_.y(), drag_.x(), drag_.y()).Normalized();
    r.right = std::max(r.right, r.left + 1);
    r.bottom = std::max(r.bottom, r.top + 1);
    return r;
}

// Maps the document point to window coordinates and passes it to the base class's Drag; DoDragMove
// maps it back.
void TLvDragRectManager::Drag(QPoint documentPoint, TCommonKeyStates keys)
{
    TCommonDropEffect effect = TCommonDropEffect::cdeNone;
    Drag(core_->Scrollbars().MapViewToWindow(documentPoint), effect, keys);
}

// The repaint area is the new band clipped to the client area, joined with the old band, so the
// old band's pixels are erased too. previous_ takes the new band only after DragSelect has
// compared the two. With FullRowSelect whole rows change, so the whole window repaints.
void TLvDragRectManager::DoDragMove(QPoint windowPoint, TCommonDropEffect &, TCommonKeyStates keys)
{
    TLvScrollbarManager &sb = core_->Scrollbars();
    drag_ = sb.MapWindowToView(windowPoint);
    const LvRect current = CurrentRect();
    core_->Selection().DragSelect(current, previous_, keys);
    const LvRect area =
        sb.MapViewRectToWindow(current).Intersected(core_->ClientRect()).United(sb.MapViewRectToWindow(previous_));
    previous_ = current;
    // A move near an edge scrolls one step too (once the delay has passed); the step moves the band on.
    if (!AutoScrolling())
        AutoScrollStep();
    if (core_->Selection().FullRowSelect())
        core_->InvalidateWindow(nullptr, true);
    else if (!area.IsEmpty())
        core_->InvalidateWindow(&area, true);
}

// Passes on to the base timer only while the owner still holds the drag-rect state.
void TLvDragRectManager::TimerTick()
{
    // The band may have ended without its release (the mouse states were reset): no more steps.
    if (!core_->HasState(elvsDragRect)) {
        EndDragState();
        return;
    }
    TCustomLvDragManagerBase::TimerTick();
}

// Example: with ClientHeight 300 and a margin of 20, y 281 is in the zone as long as the view can
// still scroll down.
bool TLvDragRectManager::InBottomZone(QPoint p) const
{
    const TLvScrollbarManager &sb = core_->Scrollbars();
    return p.y() > core_->ClientHeight() - AutoScrollMargin() && sb.OffsetY() < sb.MaxOffsetY();
}

bool TLvDragRectManager::InLeftZone(QPoint p) const
{
    return p.x() < AutoScrollMargin() && core_->Scrollbars().OffsetX() > 0;
}

bool TLvDragRectManager::InRightZone(QPoint p) const
{
    const TLvScrollbarManager &sb = core_->Scrollbars();
    return p.x() > core_->ClientWidth() - AutoScrollMargin() && sb.OffsetX() < sb.MaxOffsetX();
}

// The top zone is measured from the bottom of the header, not from the top of the window.
bool TLvDragRectManager::InTopZone(QPoint p) const
{
    return p.y() - core_->Header().RuntimeHeight() < AutoScrollMargin() && core_->Scrollbars().OffsetY() > 0;
}

// The last band's area is repainted to erase it. Afterwards the points and previous_ are reset, so
// CurrentRect gives a one-pixel rectangle at the origin.
void TLvDragRectManager::End()
{
    DragEnd(QPoint(), 0);
    if (core_->Selection().FullRowSelect()) {
        core_->InvalidateWindow(nullptr, true);
    } else {
        const LvRect area = core_->Scrollbars().MapViewRectToWindow(CurrentRect()).Intersected(core_->ClientRect());
        if (!area.IsEmpty())
            core_->InvalidateWindow(&area, true);
    }
    anchor_ = drag_ = QPoint();
    previous_ = LvRect();
}

} // namespace gdvorn::lv
