// Groups: the group flags, margins and hit test, the layout pass of the whole control and the walks
// over groups and items. The "meeting a rectangle" walks and "item at a point" bisect a group's visible
// items (ordered along the layout direction in every view), so painting and hit testing cost what is
// visible, not what the list holds.

#include "listview/ListviewCore.h"
#include "listview/LvGridGrid.h"
#include "listview/LvViewGroup.h"

#include <algorithm>

namespace gdvorn::lv {

// Each group owns its item collection, tied to the same listview and to this group, and a new
// group starts in the checked state.
TLvGroup::TLvGroup(TLvCollection *owner)
    : TLvCollectionItem(owner), items_(std::make_unique<TLvItems>(owner->OwnerListview(), this))
{
    SetChecked(true);
}

TLvGroup::~TLvGroup() = default;

TLvPaintInfoBasic *TLvGroup::PaintInfo() const { return &OwnerListview()->PaintInfoGroup(); }

TLvItem *TLvGroup::VisibleItem(int index) const
{
    // Any index outside the visible list yields null instead of an element, including the -1 that
    // a layout pass gives hidden items, so the grids' neighbour lookups can probe v - 1, v + C and
    // the like without bounds checks.
    return index >= 0 && index < VisibleItemCount() ? visibleItems_[std::size_t(index)] : nullptr;
}

// The layout object is picked per call from the current view, or from the class that OnCustomGrid
// names. The existing object is kept while its ClassName matches and is replaced otherwise, so a
// view change takes effect the next time anything asks for the grid.
TLvGridGroup *TLvGroup::Grid()
{
    ListviewCore *lv = OwnerListview();
    const TLvGridGroupClass *wanted = nullptr;
    if (lv->OnCustomGrid)
        lv->OnCustomGrid(this, lv->View(), wanted);
    std::unique_ptr<TLvGridGroup> made;
    if (wanted) {
        // A custom class is matched by name only: a handler that keeps naming the same class keeps
        // the same object and its row and column counts.
        if (grid_ && qstrcmp(grid_->ClassName(), wanted->name) == 0)
            return grid_.get();
        made = wanted->create(lv, this);
    } else {
        switch (lv->View()) {
        case TLvListStyle::elsReport:
            if (!grid_ || qstrcmp(grid_->ClassName(), "TLvGridReportGroup") != 0)
                made = std::make_unique<TLvGridReportGroup>(lv, this);
            break;
        case TLvListStyle::elsList:
            if (!grid_ || qstrcmp(grid_->ClassName(), "TLvGridListGroup") != 0)
                made = std::make_unique<TLvGridListGroup>(lv, this);
            break;
        case TLvListStyle::elsFilmStrip:
            if (!grid_ || qstrcmp(grid_->ClassName(), "TLvGridFilmStripGroup") != 0)
                made = std::make_unique<TLvGridFilmStripGroup>(lv, this);
            break;
        case TLvListStyle::elsGrid:
            if (!grid_ || qstrcmp(grid_->ClassName(), "TLvGridGridGroup") != 0)
                made = std::make_unique<TLvGridGridGroup>(lv, this);
            break;
        default: {
            // The base layout serves several views and its ClassName depends on the view, so a
            // fresh one is built just to compare names. Going from icon to small icon compares
            // "TLvGridIconGroup" with "TLvGridSmallIconGroup" and replaces the grid; otherwise the
            // fresh object is discarded.
            auto base = std::make_unique<TLvGridBaseLayout>(lv, this, lv->View());
            if (!grid_ || qstrcmp(grid_->ClassName(), base->ClassName()) != 0)
                made = std::move(base);
            break;
        }
        }
    }
    // Assigning destroys the previous grid object, so any pointer obtained from an earlier Grid()
    // call must not be kept across a view change.
    if (made)
        grid_ = std::move(made);
    return grid_.get();
}

void TLvGroup::SetExpanded(bool value)
{
    ListviewCore *lv = OwnerListview();
    // Nothing happens when the state is unchanged or when the group painting says groups cannot be
    // expanded.
    if (expanded_ == value || !lv->PaintInfoGroup().Expandable())
        return;
    LvUpdateBracket update(*lv);
    if (lv->HandleAllocated())
        lv->NotifyAccessibility(0x800A);
    // The flag is set before the expand or collapse handler runs, so handlers already see the new
    // state.
    expanded_ = value;
    if (value && lv->OnGroupExpand)
        lv->OnGroupExpand(this);
    if (!value && lv->OnGroupCollapse)
        lv->OnGroupCollapse(this);
    // Forced, because a plain Rebuild skips its pass while the control is updating.
    lv->Groups().Rebuild(true);
}

TLvItem *TLvGroup::ItemAtPoint(QPoint p) const
{
    // Grid() may create or replace the layout object, hence the cast away from const.
    const bool vertical = const_cast<TLvGroup *>(this)->Grid()->VerticalFlow();
    // Bisection needs the visible items ordered along the flow with non-decreasing bottoms (or
    // rights). It finds the first item ending past the point, and the loop then scans until an
    // item starts past it. With rows of height 17 at 0, 17 and 34 and p.y() = 20, the bisection
    // lands on the row at 17, which contains the point.
    auto it = std::partition_point(visibleItems_.begin(), visibleItems_.end(), [&](const TLvItem *item) {
        return vertical ? item->DisplayRect().bottom <= p.y() : item->DisplayRect().right <= p.x();
    });
    for (; it != visibleItems_.end(); ++it) {
        const LvRect &r = (*it)->DisplayRect();
        if (vertical ? r.top > p.y() : r.left > p.x())
            break;
        if (r.Contains(p))
            return *it;
    }
    return nullptr;
}

// Only the left and right edges move: the top and bottom bands are trimmed by the side margins,
// while the side bands keep the full height. The corners therefore belong to the left and right
// margins.
static LvRect Narrowed(const LvRect &r, int left, int right) { return {r.left + left, r.top, r.right - right, r.bottom}; }

LvRect TLvGroup::MarginRectTop() const
{
    const TLvPaintInfoGroup &info = OwnerListview()->PaintInfoGroup();
    const int size = info.MarginTop().EffectiveSize();
    // A zero margin yields a default rectangle rather than a band of zero height.
    if (size == 0)
        return {};
    LvRect r = Narrowed(DisplayRect(), info.MarginLeft().EffectiveSize(), info.MarginRight().EffectiveSize());
    r.bottom = r.top + size;
    return r;
}

LvRect TLvGroup::MarginRectBottom() const
{
    const TLvPaintInfoGroup &info = OwnerListview()->PaintInfoGroup();
    const int size = info.MarginBottom().EffectiveSize();
    if (size == 0)
        return {};
    LvRect r = Narrowed(DisplayRect(), info.MarginLeft().EffectiveSize(), info.MarginRight().EffectiveSize());
    r.top = r.bottom - size;
    return r;
}

LvRect TLvGroup::MarginRectLeft() const
{
    const int size = OwnerListview()->PaintInfoGroup().MarginLeft().EffectiveSize();
    if (size == 0)
        return {};
    LvRect r = DisplayRect();
    r.right = r.left + size;
    return r;
}

LvRect TLvGroup::MarginRectRight() const
{
    const int size = OwnerListview()->PaintInfoGroup().MarginRight().EffectiveSize();
    if (size == 0)
        return {};
    LvRect r = DisplayRect();
    r.left = r.right - size;
    return r;
}

// The group's rectangle inside all four margins. The clamps keep it from turning inside out: a
// group 20 high with a top margin of 24 gets top = t + 24 and bottom = t + 20, which is clamped to
// t + 24, a height of 0.
LvRect TLvGroup::ClientRect() const
{
    const TLvPaintInfoGroup &info = OwnerListview()->PaintInfoGroup();
    LvRect r = DisplayRect();
    r.left += info.MarginLeft().EffectiveSize();
    r.right -= info.MarginRight().EffectiveSize();
    r.top += info.MarginTop().EffectiveSize();
    r.bottom -= info.MarginBottom().EffectiveSize();
    r.bottom = std::max(r.bottom, r.top);
    r.right = std::max(r.right, r.left);
    return r;
}

TLvRectArrayObject TLvGroup::TopBandParts(const LvRect &top) const
{
    // View() may create or replace the view object, hence the const casts.
    return const_cast<TLvGroup *>(this)->View()->PartRects(const_cast<TLvGroup *>(this), egpHeader, top);
}

TLvViewGroup *TLvGroup::View()
{
    ListviewCore *lv = OwnerListview();
    const TLvViewGroupClass *wanted = nullptr;
    if (lv->OnGroupCustomView)
        lv->OnGroupCustomView(this, lv->View(), wanted);
    // The view object is dropped when a handler names a different class, or when no handler names
    // one but the current object came from a handler; customView_ records the latter. A handler
    // that stops naming a class thus returns the group to NewViewGroup's default.
    if (view_ && (wanted ? qstrcmp(view_->ClassName(), wanted->name) != 0 : customView_))
        view_.reset();
    if (!view_) {
        view_ = wanted ? wanted->create(lv) : lv->NewViewGroup();
        customView_ = wanted != nullptr;
    }
    return view_.get();
}

bool TLvGroup::HitTest(QPoint p, TLvGroupHitTestInfoSet &hitInfo) const
{
    // Margins are tested in the order top, bottom, left, right, and the first that contains the
    // point decides, because of the break. A point in the client area sets no bit and yields
    // false.
    hitInfo = 0;
    const struct {
        LvRect rect;
        int part;
        TLvGroupHitTestInfo bit;
    } margins[] = {{MarginRectTop(), egpHeader, egtOnHeader},
                   {MarginRectBottom(), egpFooter, egtOnFooter},
                   {MarginRectLeft(), egpLeft, egtOnLeftMargin},
                   {MarginRectRight(), egpRight, egtOnRightMargin}};
    for (const auto &m : margins) {
        if (!m.rect.Contains(p))
            continue;
        hitInfo |= m.bit;
        auto *self = const_cast<TLvGroup *>(this);
        const TLvRectArrayObject r = self->View()->PartRects(self, m.part, m.rect);
        // The icon's hit area is widened to the right by the caption indent, so the gap between
        // image and caption counts as the icon. Because the tests are chained, a point lying in
        // several parts takes the first that matches.
        const LvRect icon(r.ImageArea.left, r.ImageArea.top,
                          r.ImageArea.right + OwnerListview()->PaintInfoGroup().CaptionIndent(), r.ImageArea.bottom);
        if (icon.Contains(p))
            hitInfo |= egtOnIcon;
        else if (r.CaptionArea.Contains(p))
            hitInfo |= egtOnText;
        else if (r.LabelArea.Contains(p))
            hitInfo |= egtOnLabel;
        else if (r.ExpandButtonArea.Contains(p))
            hitInfo |= egtOnExpandButton;
        else if (r.BandArea.Contains(p))
            hitInfo |= egtOnBand;
        else if (r.CheckArea.Contains(p))
            hitInfo |= egtOnCheckbox;
        break;
    }
    return hitInfo != 0;
}

const LvImageList *TLvGroup::DefaultImageList(int) const { return OwnerListview()->ImagesGroup(); }

bool TLvGroup::ImageDrawIsCustom(TLvColumn *) const
{
    // Without a handler the group's image is drawn the default way.
    bool isCustom = false;
    if (OwnerListview()->OnGroupImageDrawIsCustom)
        OwnerListview()->OnGroupImageDrawIsCustom(const_cast<TLvGroup *>(this), isCustom);
    return isCustom;
}

void TLvGroup::ImageGetSize(TLvColumn *, int &width, int &height) const
{
    // Without a handler the caller's width and height stay as they came in.
    if (OwnerListview()->OnGroupImageGetSize)
        OwnerListview()->OnGroupImageGetSize(const_cast<TLvGroup *>(this), width, height);
}

void TLvGroup::ImageDraw(TLvColumn *, LvCanvas &canvas, const TLvRectArrayObject &rects, TLvAlphaBlender *blender)
{
    if (OwnerListview()->OnGroupImageDraw)
        OwnerListview()->OnGroupImageDraw(this, canvas, rects, blender);
}

bool TLvGroup::CanChange(Flag flag, bool value)
{
    ListviewCore *lv = OwnerListview();
    bool allow = true;
    // Checking follows the Enabled flag, groups can never take the focus, selection and visibility
    // changes may be vetoed by their handlers, and every other flag is allowed; value is not
    // consulted.
    switch (flag) {
    case Flag::Checked:
        return Enabled();
    case Flag::Focused:
        return false;
    case Flag::Selected:
        if (lv->OnGroupSelectionChanging)
            lv->OnGroupSelectionChanging(this, allow);
        return allow;
    case Flag::Visible:
        if (lv->OnGroupVisibilityChanging)
            lv->OnGroupVisibilityChanging(this, allow);
        return allow;
    default:
        (void)value;
        return true;
    }
}

void TLvGroup::FlagChanged(Flag flag, bool on, QPoint mouse)
{
    ListviewCore *lv = OwnerListview();
    switch (flag) {
    case Flag::Checked:
        // Checking a group checks only its visible items, while unchecking clears every item,
        // hidden ones included.
        for (int i = 0; i < items_->Count(); ++i)
            if (!on || (*items_)[i]->Visible())
                (*items_)[i]->SetChecked(on);
        if (on)
            Invalidate(false);
        break;
    case Flag::Enabled:
        for (int i = 0; i < items_->Count(); ++i)
            (*items_)[i]->SetEnabled(on);
        break;
    case Flag::Visible:
        // The handler runs before the items are shown when the group appears, and after they are
        // hidden when it disappears, so in both cases it sees the items hidden.
        if (on && lv->OnGroupVisibilityChanged)
            lv->OnGroupVisibilityChanged(this);
        for (int i = 0; i < items_->Count(); ++i)
            (*items_)[i]->SetVisible(on);
        if (!on && lv->OnGroupVisibilityChanged)
            lv->OnGroupVisibilityChanged(this);
        break;
    case Flag::Selected:
        if (lv->OnGroupSelectionChanged)
            lv->OnGroupSelectionChanged(this);
        break;
    case Flag::HotTracking:
        // On leaving, the handler receives the origin instead of the mouse position.
        if (lv->OnGroupHotTrack)
            lv->OnGroupHotTrack(this, on ? TLvHotTrackState::ehsEnable : TLvHotTrackState::ehsDisable,
                                on ? mouse : QPoint(0, 0));
        Invalidate(true);
        break;
    case Flag::Bold:
        Invalidate(false);
        break;
    case Flag::Focused:
        break;
    }
}

void TLvGroup::InitializeNotification()
{
    if (OwnerListview()->OnGroupInitialize)
        OwnerListview()->OnGroupInitialize(this);
}

void TLvGroup::FreeingNotification()
{
    if (OwnerListview()->OnGroupFreeing)
        OwnerListview()->OnGroupFreeing(this);
}

void TLvGroup::Invalidate(bool immediate) { TLvCollectionItem::Invalidate(immediate); }

void TLvGroup::Destroying()
{
    // The destroying bit is set first, then selection and focus are dropped and the items are
    // freed, all before the base class tears the group down.
    SetStateBit(cisDestroying, true);
    SetSelected(false);
    SetFocused(false);
    items_->Clear(true);
    TLvCollectionItem::Destroying();
}

// ---------------------------------------------------------------------------------------------------
// TLvGroups

TLvGroups::~TLvGroups() = default;

// itemClass_ lets the owner supply its own group type; without it groups are TLvGroupStored.
TLvCollectionItem *TLvGroups::CreateItem() { return itemClass_ ? itemClass_(this) : new TLvGroupStored(this); }

void TLvGroups::Clear(bool freeItems)
{
    TLvSelectionManager &selection = owner_->Selection();
    // The bracket lives until the function returns, so all items are cleared while it is held.
    TLvSelectionManager::Brackets brackets(selection);
    ClearItems(freeItems);
}

void TLvGroups::StructureChange()
{
    // The layout is redone (unforced, so skipped while updating) before handlers hear of the
    // structure change.
    Rebuild(false);
    owner_->StructureChanged(elvsGroupStructureChanged, owner_->OnGroupStructureChange);
}

void TLvGroups::Rebuild(bool force)
{
    ListviewCore *lv = owner_;
    // No pass runs without a window handle or while the control is being destroyed, nor during an
    // update unless forced.
    if (!((force || !lv->Updating()) && lv->HandleAllocated()) || lv->Destroying())
        return;
    rebuilding_ = true;
    // rebuilding_ is reset on every exit from the function, including an exception from a grid's
    // Rebuild.
    LvFinally reset([this] { rebuilding_ = false; });
    visible_.clear();
    visible_.reserve(items_.size());
    int counter = 0;
    // The header is laid out first because the report grid sizes its groups from the header's last
    // column.
    lv->Header().Rebuild(force);
    LvRect view;
    TLvGroup *previous = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TLvGroup *group = (*this)[i];
        if (group->Visible()) {
            visible_.push_back(group);
            group->SetVisibleIndex(int(visible_.size()) - 1);
        } else {
            group->SetVisibleIndex(-1);
        }
        // Each grid places its group after `previous` and draws visible indices from the shared
        // counter, so the indices run on across groups. Hidden groups are passed as `previous`
        // too: the report grid gives a hidden group zero height at its top, so the next group
        // starts where it would have.
        group->Grid()->Rebuild(previous, counter);
        // The scroll range is the maximum right and bottom over all groups, hidden ones included.
        view.right = std::max(view.right, group->DisplayRect().right);
        view.bottom = std::max(view.bottom, group->DisplayRect().bottom);
        group->Items().ReIndex();
        previous = group;
    }
    if (lv->Selection().GroupSelections())
        lv->Selection().RebuildSelectionGroups(false);
    lv->Scrollbars().SetViewRect(view, false);
}

void TLvGroups::ExpandAll()
{
    // Each SetExpanded still forces its own layout pass despite the bracket, since it rebuilds
    // with force set.
    LvUpdateBracket update(*owner_);
    for (int i = 0; i < Count(); ++i)
        (*this)[i]->SetExpanded(true);
}

void TLvGroups::ShowAll()
{
    LvUpdateBracket update(*owner_);
    for (int i = 0; i < Count(); ++i) {
        TLvGroup *group = (*this)[i];
        group->SetVisible(true);
        // Items are shown explicitly as well, since items hidden one by one are not restored by
        // showing the group.
        group->Items().ShowAll();
    }
}

TLvGroup *TLvGroups::GroupAtPoint(QPoint p) const
{
    for (int i = 0; i < Count(); ++i) {
        TLvGroup *group = (*this)[i];
        // Disabled groups are never hit, so ItemAtPoint and the grids' probes find nothing over
        // them.
        if (group->Visible() && group->Enabled() && group->DisplayRect().Contains(p))
            return group;
    }
    return nullptr;
}

TLvGroup *TLvGroups::FirstVisibleGroupInRect(const LvRect &r) const
{
    for (TLvCollectionItem *g : visible_)
        if (g->DisplayRect().Intersects(r))
            return static_cast<TLvGroup *>(g);
    return nullptr;
}

TLvGroup *TLvGroups::NextVisibleGroupInRect(const TLvGroup *group, const LvRect &r) const
{
    // Only the first visible group after `group` (or from index 0 for null) is examined: it is
    // returned when it meets r or has no items, otherwise the walk stops with null.
    for (int i = group ? group->Index() + 1 : 0; i < Count(); ++i) {
        TLvGroup *g = (*this)[i];
        if (!g->Visible())
            continue;
        if (g->Items().Count() == 0 || g->DisplayRect().Intersects(r))
            return g;
        return nullptr;
    }
    return nullptr;
}

TLvGroup *TLvGroups::FirstVisibleGroup() const
{
    // These test the Visible flag directly, not the list built by the last Rebuild.
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i]->Visible())
            return (*this)[i];
    return nullptr;
}

TLvGroup *TLvGroups::LastVisibleGroup() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if ((*this)[i]->Visible())
            return (*this)[i];
    return nullptr;
}

TLvGroup *TLvGroups::VisibleGroup(int visibleIndex) const
{
    return visibleIndex >= 0 && visibleIndex < VisibleCount() ? static_cast<TLvGroup *>(visible_[std::size_t(visibleIndex)])
                                                               : nullptr;
}

TLvGroup *TLvGroups::NextGroup(const TLvGroup *group, bool visibleExpandedOnly) const
{
    // A null group starts past the end, so NextGroup(nullptr) is always null; PrevGroup(nullptr)
    // likewise starts below 0.
    for (int i = group ? group->Index() + 1 : Count(); i < Count(); ++i) {
        TLvGroup *g = (*this)[i];
        if (!visibleExpandedOnly || (g->Visible() && g->Expanded()))
            return g;
    }
    return nullptr;
}

TLvGroup *TLvGroups::PrevGroup(const TLvGroup *group, bool visibleExpandedOnly) const
{
    for (int i = group ? group->Index() - 1 : -1; i >= 0; --i) {
        TLvGroup *g = (*this)[i];
        if (!visibleExpandedOnly || (g->Visible() && g->Expanded()))
            return g;
    }
    return nullptr;
}

TLvItem *TLvGroups::EndItem(bool first, const std::function<bool(TLvItem *)> &accept) const
{
    // Groups and items are scanned from one end in index order, regardless of group visibility or
    // expansion. LastVisibleItem can thus return an item of a collapsed group whose Visible flag
    // is set.
    for (int g = first ? 0 : Count() - 1; g >= 0 && g < Count(); g += first ? 1 : -1) {
        TLvItems &items = (*this)[g]->Items();
        for (int j = first ? 0 : items.Count() - 1; j >= 0 && j < items.Count(); j += first ? 1 : -1)
            if (accept(items[j]))
                return items[j];
    }
    return nullptr;
}

TLvItem *TLvGroups::FirstItem() const
{
    return EndItem(true, [](TLvItem *) { return true; });
}

TLvItem *TLvGroups::FirstVisibleItem() const
{
    return EndItem(true, [](TLvItem *i) { return i->Visible(); });
}

TLvItem *TLvGroups::FirstInitializedItem() const
{
    return EndItem(true, [](TLvItem *i) { return i->Initialized(); });
}

TLvItem *TLvGroups::LastItem() const
{
    return EndItem(false, [](TLvItem *) { return true; });
}

TLvItem *TLvGroups::LastVisibleItem() const
{
    return EndItem(false, [](TLvItem *i) { return i->Visible(); });
}

TLvItem *TLvGroups::LastInitializedItem() const
{
    return EndItem(false, [](TLvItem *i) { return i->Initialized(); });
}

// Steps from the item through its group and on into following (or preceding) groups, returning the
// first item the predicate accepts. Collapsed and disabled groups are passed over whole, including
// the item's own group. A null item gives null.
TLvItem *TLvGroups::WalkItems(const TLvItem *item, bool forward, const std::function<bool(TLvItem *)> &accept) const
{
    if (!item)
        return nullptr;
    const int step = forward ? 1 : -1;
    int start = item->Index() + step;
    for (int g = item->Group()->Index(); g >= 0 && g < Count(); g += step) {
        TLvGroup *current = (*this)[g];
        TLvItems &items = current->Items();
        if (current->Expanded() && current->Enabled())
            for (int j = forward ? start : std::min(start, items.Count() - 1); j >= 0 && j < items.Count(); j += step)
                if (accept(items[j]))
                    return items[j];
        // Later groups are entered at their first item going forward and at their last going
        // backward. Starting backward from item 0 gives start = -1, so the item's own group yields
        // nothing and the walk moves on to the end of the previous group.
        start = forward ? 0 : (g + step >= 0 && g + step < Count() ? (*this)[g + step]->Items().Count() - 1 : -1);
    }
    return nullptr;
}

TLvItem *TLvGroups::NextItem(const TLvItem *item) const
{
    return WalkItems(item, true, [](TLvItem *) { return true; });
}

TLvItem *TLvGroups::PrevItem(const TLvItem *item) const
{
    return WalkItems(item, false, [](TLvItem *) { return true; });
}

TLvItem *TLvGroups::NextVisibleItem(const TLvItem *item) const
{
    return WalkItems(item, true, [](TLvItem *i) { return i->Visible(); });
}

TLvItem *TLvGroups::PrevVisibleItem(const TLvItem *item) const
{
    return WalkItems(item, false, [](TLvItem *i) { return i->Visible(); });
}

TLvItem *TLvGroups::NextFocusableItem(const TLvItem *item) const
{
    return WalkItems(item, true, [](TLvItem *i) { return i->Visible() && i->Enabled(); });
}

TLvItem *TLvGroups::NextInitializedItem(const TLvItem *item) const
{
    return WalkItems(item, true, [](TLvItem *i) { return i->Initialized(); });
}

TLvItem *TLvGroups::PrevInitializedItem(const TLvItem *item) const
{
    return WalkItems(item, false, [](TLvItem *i) { return i->Initialized(); });
}

namespace {

bool EditAllowed(ListviewCore *lv, TLvItem *item, int column)
{
    if (!item->Visible())
        return false;
    bool allow = true;
    // The handler is asked for each visible item the walk tests, until one is allowed.
    if (lv->OnItemEditBegin)
        lv->OnItemEditBegin(item, column, allow);
    return allow;
}

} // namespace

TLvItem *TLvGroups::NextEditableItem(const TLvItem *item, int column) const
{
    return WalkItems(item, true, [&](TLvItem *i) { return EditAllowed(owner_, i, column); });
}

TLvItem *TLvGroups::PrevEditableItem(const TLvItem *item, int column) const
{
    return WalkItems(item, false, [&](TLvItem *i) { return EditAllowed(owner_, i, column); });
}

TLvItem *TLvGroups::NextItemInGroup(const TLvItem *item, bool visibleOnly) const
{
    if (!item)
        return nullptr;
    // These stay inside the item's group and ignore whether it is expanded.
    const TLvItems &items = item->Group()->Items();
    for (int j = item->Index() + 1; j < items.Count(); ++j)
        if (!visibleOnly || items[j]->Visible())
            return items[j];
    return nullptr;
}

TLvItem *TLvGroups::PrevItemInGroup(const TLvItem *item, bool visibleOnly) const
{
    if (!item)
        return nullptr;
    const TLvItems &items = item->Group()->Items();
    for (int j = item->Index() - 1; j >= 0; --j)
        if (!visibleOnly || items[j]->Visible())
            return items[j];
    return nullptr;
}

TLvItem *TLvGroups::AdjacentItem(TLvItem *item, TLvAdjacent direction) const
{
    // The item's own group's grid answers, and the grids raise an assertion for a hidden item.
    return item ? item->Group()->Grid()->AdjacentItem(item, direction) : nullptr;
}

// The first group's grid gives the cell size for the whole control; with no groups the size is 0.
// Calling Grid() may create that group's layout object.
int TLvGroups::CellWidth() const { return Count() > 0 ? (*this)[0]->Grid()->CellSize().Width() : 0; }

int TLvGroups::CellHeight() const { return Count() > 0 ? (*this)[0]->Grid()->CellSize().Height() : 0; }

namespace {

// The extent an item takes in the walks: in the report view the header's width with the item's rows.
LvRect WalkExtent(ListviewCore *lv, const TLvItem *item)
{
    LvRect r = item->DisplayRect();
    // The row spans the header, so a rectangle lying over the item's margins still meets the item.
    if (lv->View() == TLvListStyle::elsReport) {
        r.left = lv->Header().HeaderRect().left;
        r.right = lv->Header().HeaderRect().right;
    }
    return r;
}

TLvItem *FirstInGroup(ListviewCore *lv, TLvGroup *group, const LvRect &r)
{
    // A collapsed group offers no items to the walks even if its items are flagged visible.
    if (!group->Expanded())
        return nullptr;
    const auto &items = group->VisibleItems();
    const bool vertical = group->Grid()->VerticalFlow();
    // As in ItemAtPoint, bisection skips items ending before r. The scan stops with null at the
    // first item that starts beyond r's far edge, so only the visible stretch of a long group is
    // touched.
    auto it = std::partition_point(items.begin(), items.end(), [&](const TLvItem *item) {
        return vertical ? item->DisplayRect().bottom <= r.top : item->DisplayRect().right <= r.left;
    });
    for (; it != items.end(); ++it) {
        const LvRect e = WalkExtent(lv, *it);
        if (vertical ? e.top >= r.bottom : e.left >= r.right)
            return nullptr;
        if (e.Intersects(r))
            return *it;
    }
    return nullptr;
}

} // namespace

TLvItem *TLvGroups::FirstVisibleItemInRect(const LvRect &r) const
{
    // Groups are tried in layout order, and the first group holding an item that meets r decides.
    for (TLvCollectionItem *g : visible_)
        if (TLvItem *item = FirstInGroup(owner_, static_cast<TLvGroup *>(g), r))
            return item;
    return nullptr;
}

TLvItem *TLvGroups::NextVisibleItemInRect(const TLvItem *item, const LvRect &r) const
{
    if (!item)
        return nullptr;
    TLvGroup *group = item->Group();
    const bool vertical = group->Grid()->VerticalFlow();
    for (int i = item->VisibleIndexInGroup() + 1; i < group->VisibleItemCount(); ++i) {
        TLvItem *next = group->VisibleItem(i);
        const LvRect e = WalkExtent(owner_, next);
        // Within the item's group, reaching an item that starts past r ends the whole walk with
        // null, and later groups are not tried. Once the group is exhausted, each later visible
        // group is tried in turn.
        if (vertical ? e.top >= r.bottom : e.left >= r.right)
            return nullptr;
        if (e.Intersects(r))
            return next;
    }
    for (int g = group->Index() + 1; g < Count(); ++g) {
        TLvGroup *next = (*this)[g];
        if (!next->Visible())
            continue;
        if (TLvItem *found = FirstInGroup(owner_, next, r))
            return found;
    }
    return nullptr;
}

TLvItem *TLvGroups::ItemAtPoint(QPoint p) const
{
    // The point must lie in a visible, enabled group before that group's items are bisected.
    TLvGroup *group = GroupAtPoint(p);
    return group ? group->ItemAtPoint(p) : nullptr;
}

LvRect TLvGroups::ViewRect() const
{
    // Only the last group in the visible list is consulted, and the loop returns on its first
    // step. With no visible groups the result is an empty rectangle.
    for (auto it = visible_.rbegin(); it != visible_.rend(); ++it)
        return {0, 0, (*it)->DisplayRect().right, (*it)->DisplayRect().bottom};
    return {};
}

} // namespace gdvorn::lv
