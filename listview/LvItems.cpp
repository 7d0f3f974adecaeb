// Items: the flag notifications that become the control's item events, the painter of the item's view,
// hit testing, scrolling an item into view and the stored item's data.

#include "listview/ListviewCore.h"

namespace gdvorn::lv {

TLvItem::TLvItem(TLvItems *owner) : TLvCollectionItem(owner) {}

TLvItem::~TLvItem() = default;

// The owning collection; Group is that collection's owner group.
TLvItems *TLvItem::Items() const { return static_cast<TLvItems *>(Collection()); }

TLvGroup *TLvItem::Group() const { return Items()->OwnerGroup(); }

TLvPaintInfoBasic *TLvItem::PaintInfo() const
{
    // Without an own paint info the item uses the control's shared item paint info.
    return ownPaintInfo_ ? ownPaintInfo_.get() : &OwnerListview()->PaintInfoItem();
}

// Takes ownership; passing null returns the item to the shared paint info.
void TLvItem::SetOwnPaintInfo(std::unique_ptr<TLvPaintInfoBasic> info) { ownPaintInfo_ = std::move(info); }

bool TLvItem::CanChange(Flag flag, bool value)
{
    ListviewCore *lv = OwnerListview();
    // Handlers veto a change by clearing allow, which starts true.
    bool allow = true;
    switch (flag) {
    // Bold and hot tracking are never vetoed, and no handler is asked.
    case Flag::Bold:
    case Flag::HotTracking:
        return true;
    case Flag::Checked:
        // A disabled item cannot change its check state, and the handler is not asked.
        if (!Enabled())
            return false;
        if (lv->OnItemCheckChanging)
            lv->OnItemCheckChanging(this, allow);
        return allow;
    case Flag::Enabled:
        if (lv->OnItemEnableChanging)
            lv->OnItemEnableChanging(this, allow);
        return allow;
    case Flag::Focused:
        if (lv->OnItemFocusChanging)
            lv->OnItemFocusChanging(this, allow);
        return allow;
    case Flag::Selected:
        if (lv->OnItemSelectionChanging)
            lv->OnItemSelectionChanging(this, allow);
        return allow;
    case Flag::Visible:
        // An item cannot become visible in a hidden group. Hiding always reaches the handler.
        if (value && !Group()->Visible())
            return false;
        if (lv->OnItemVisibilityChanging)
            lv->OnItemVisibilityChanging(this, allow);
        return allow;
    }
    return allow;
}

// Runs after a flag took its new value `on`. `mouse` is used only for hot tracking.
void TLvItem::FlagChanged(Flag flag, bool on, QPoint mouse)
{
    ListviewCore *lv = OwnerListview();
    // While the item is being destroyed, a flag turning off skips most repaints, and selection
    // skips the accessibility notice.
    const bool destroying = HasState(cisDestroying);
    switch (flag) {
    case Flag::Bold:
        Invalidate(false);
        break;
    case Flag::Checked:
        // Keeps the check manager's count in step: +1 on, -1 off.
        lv->CheckManager().AddChecked(on ? 1 : -1);
        if (lv->OnItemCheckChange)
            lv->OnItemCheckChange(this);
        if (on || !destroying)
            Invalidate(false);
        break;
    case Flag::Enabled:
        if (lv->OnItemEnableChange)
            lv->OnItemEnableChange(this);
        if (on || !destroying)
            Invalidate(false);
        break;
    case Flag::Focused:
        if (on) {
            // On gaining focus, accessibility hears of it before the handler and the selection
            // manager's record.
            lv->NotifyObjectAccessibility(0x8005, this);
            if (lv->OnItemFocusChanged)
                lv->OnItemFocusChanged(this);
            lv->Selection().SetFocusedItem(this);
            Invalidate(false);
            // With group selections the selection groups are rebuilt and the whole control is
            // repainted, not just the item.
            if (lv->Selection().GroupSelections()) {
                lv->Selection().RebuildSelectionGroups(false);
                lv->Invalidate();
            }
        } else {
            // The manager's focus is cleared only if it still points at this item.
            if (lv->Selection().FocusedItem() == this)
                lv->Selection().SetFocusedItem(nullptr);
            lv->NotifyObjectAccessibility(0x8005, this);
            if (lv->OnItemFocusChanged)
                lv->OnItemFocusChanged(this);
            if (!destroying) {
                // The focus rectangle is drawn outside the display rectangle in some views: repaint
                // with the bit still on so that its area is included.
                SetStateBit(cisFocused, true);
                Invalidate(false);
                SetStateBit(cisFocused, false);
                if (lv->Selection().GroupSelections())
                    lv->Invalidate();
            }
        }
        break;
    case Flag::HotTracking:
        // The handler is told only while hot tracking is enabled. Turning off passes the point (0,
        // 0).
        if (lv->OnItemHotTrack && lv->HotTrackEnabled())
            lv->OnItemHotTrack(this, on ? TLvHotTrackState::ehsEnable : TLvHotTrackState::ehsDisable,
                               on ? mouse : QPoint(0, 0));
        // Hot-track repaints are immediate.
        Invalidate(true);
        break;
    case Flag::Selected:
        // The selection manager updates its bookkeeping before accessibility and the handler hear
        // of the change.
        if (on)
            lv->Selection().GainingSelection(this);
        else
            lv->Selection().LosingSelection(this);
        if (!destroying)
            lv->NotifyObjectAccessibility(on ? 0x8007 : 0x8008, this);
        if (lv->OnItemSelectionChanged)
            lv->OnItemSelectionChanged(this);
        if (on || !destroying) {
            if (lv->Selection().GroupSelections()) {
                lv->Selection().RebuildSelectionGroups(false);
                lv->Invalidate();
            } else {
                Invalidate(false);
            }
        }
        break;
    case Flag::Visible:
        // Any visibility change rebuilds the groups, without forcing, before the handler runs.
        lv->Groups().Rebuild(false);
        if (lv->OnItemVisibilityChanged)
            lv->OnItemVisibilityChanged(this);
        break;
    }
}

void TLvItem::GhostedChanged(bool)
{
    if (!HasState(cisDestroying))
        Invalidate(false);
}

// Drop highlighting repaints at once.
void TLvItem::DropHilightChanged(bool) { Invalidate(true); }

void TLvItem::InitializeNotification()
{
    if (OwnerListview()->OnItemInitialize)
        OwnerListview()->OnItemInitialize(this);
    SetStateBit(cisInitialized, true); // even when the handler cleared it
}

void TLvItem::FreeingNotification()
{
    if (OwnerListview()->OnItemFreeing)
        OwnerListview()->OnItemFreeing(this);
}

void TLvItem::Destroying()
{
    // Marked first so that the flag changes below skip their repaints.
    SetStateBit(cisDestroying, true);
    // References held by selection and incremental search are dropped before the item is hidden.
    OwnerListview()->Selection().ForgetItem(this);
    OwnerListview()->IncrementalSearch().ItemDestroying(this);
    // Hiding runs the visibility handlers and the group rebuild while the item still exists.
    SetVisible(false);
    TLvCollectionItem::Destroying();
    // The selection group and the view object go only after the base class's destruction steps.
    selectionGroup_.reset();
    view_.reset();
}

TLvViewItem *TLvItem::View()
{
    ListviewCore *lv = OwnerListview();
    // The view class is the one OnItemCustomView chooses, else the control's class for the current
    // view.
    const TLvViewItemClass *wanted = nullptr;
    if (lv->OnItemCustomView)
        lv->OnItemCustomView(this, lv->View(), wanted);
    const char *name = wanted ? wanted->name : lv->ViewItemClassName(lv->View());
    // The cached view is kept while its class name matches and rebuilt when it differs.
    if (view_ && qstrcmp(view_->ClassName(), name) != 0)
        view_.reset();
    if (!view_)
        view_ = wanted ? wanted->create(lv) : lv->NewViewItem(lv->View());
    return view_.get();
}

TLvRectArrayObject TLvItem::ItemRectArray(TLvColumn *column)
{
    ListviewCore *lv = OwnerListview();
    TLvRectArrayObject r;
    // The canvas carries the control's font. With no window handle, the view gets no canvas at
    // all.
    LvCanvas canvas;
    canvas.font = lv->Font();
    // A column selects the caption at its Index; no column selects the main caption.
    const QString caption = column ? Captions(column->Index()) : Caption();
    View()->ItemRectArray(this, column, lv->HandleAllocated() ? &canvas : nullptr, caption, r);
    return r;
}

bool TLvItem::PointInEditArea(QPoint p) { return View()->PointOnCaption(this, p); }

bool TLvItem::HitTestAt(QPoint p, TLvItemHitTestInfoSet &hitInfo)
{
    ListviewCore *lv = OwnerListview();
    TLvColumns &columns = lv->Header().Columns();
    // Tests against the rectangles of the column at Index 0, which is collection order, not
    // display order.
    const TLvRectArrayObject r = ItemRectArray(columns.Count() > 0 ? columns[0] : nullptr);
    LvRect icon = r.ImageArea;
    const int indent = PaintInfo()->CaptionIndent();
    // The icon area is stretched by the caption indent: downward in vertical views, to the right
    // otherwise. With indent 4 and an image right edge of 20, points up to 24 hit the icon.
    if (lv->IsVerticalView())
        icon.bottom += indent;
    else
        icon.right += indent;
    // Each area is tested on its own, so one point can set several bits.
    hitInfo = 0;
    if (icon.Contains(p))
        hitInfo |= ehtOnIcon;
    if (r.CheckArea.Contains(p))
        hitInfo |= ehtOnCheck;
    if (r.FullFocusArea.Contains(p))
        hitInfo |= ehtOnText;
    if (r.LabelArea.Contains(p))
        hitInfo |= ehtOnLabel;
    if (r.ClickSelectArea.Contains(p))
        hitInfo |= ehtOnClickSelectBounds;
    if (r.DragSelectArea.Contains(p))
        hitInfo |= ehtOnDragSelectBounds;
    if (r.StateImageArea.Contains(p))
        hitInfo |= ehtStateIcon;
    return hitInfo != 0;
}

int TLvItem::GridColumn() const
{
    // The visible index within the group; negative means not placed, and the result is -1.
    const int v = visibleIndexInGroup_;
    TLvGridGroup *grid = Group()->Grid();
    if (v < 0)
        return -1;
    // Example: with a column count of 4, v = 9 gives column 1 and row 2. Otherwise, with a row
    // count of 3, v = 7 gives column 2 and row 1. A zero count gives -1.
    if (grid->VerticalFlow())
        return grid->ColumnCount() > 0 ? v % grid->ColumnCount() : -1;
    return grid->RowCount() > 0 ? v / grid->RowCount() : -1;
}

int TLvItem::GridRow() const
{
    const int v = visibleIndexInGroup_;
    TLvGridGroup *grid = Group()->Grid();
    if (v < 0)
        return -1;
    if (grid->VerticalFlow())
        return grid->ColumnCount() > 0 ? v / grid->ColumnCount() : -1;
    return grid->RowCount() > 0 ? v % grid->RowCount() : -1;
}

void TLvItem::Invalidate(bool immediate)
{
    // Unlike the base rule this also invalidates inside an update bracket: the keyboard's focus move
    // relies on it.
    ListviewCore *lv = OwnerListview();
    // Without a window there is nothing to repaint.
    if (!lv->HandleAllocated())
        return;
    // The client area is taken into view coordinates, and an item outside it is not repainted.
    const LvRect client = lv->Scrollbars().MapWindowRectToView(lv->ClientRect());
    if (!client.Intersects(DisplayRect()))
        return;
    const TLvRectArrayObject r = ItemRectArray(nullptr);
    // The focus repaint area is joined with the display rectangle, and the union is mapped back to
    // window coordinates.
    const LvRect area = lv->Scrollbars().MapViewRectToWindow(r.FocusRepaintArea.United(DisplayRect()));
    lv->InvalidateWindow(&area, immediate);
}

// Position 0 puts the item at the top left, 1 centres it, 2 puts it at the bottom right; any other
// value scrolls only as needed. A hidden item never scrolls.
void TLvItem::MakeVisible(int position)
{
    if (!Visible())
        return;
    ListviewCore *lv = OwnerListview();
    TLvScrollbarManager &sb = lv->Scrollbars();
    const TLvRectArrayObject r = ItemRectArray(lv->Header().FirstVisibleColumn());
    // The bounds are the cell of the first visible column, or the display rectangle when that cell
    // is empty.
    const LvRect bounds = r.CellArea.IsEmpty() ? DisplayRect() : r.CellArea;
    const LvRect view = lv->ClientRectWithoutHeader();
    // An item already inside the client area below the header causes no scroll.
    if (view.ContainsRect(bounds))
        return;
    const int header = lv->Header().RuntimeHeight();
    switch (position) {
    case 0:
        sb.SetOffsetY(bounds.top);
        sb.SetOffsetX(bounds.left);
        break;
    case 1: // centred
        // Example: a view 300 high, an item 20 high with top 500: the offset becomes 500 - 140 =
        // 360.
        sb.SetOffsetY(bounds.top - (view.Height() - bounds.Height()) / 2);
        sb.SetOffsetX(bounds.left - (view.Width() - bounds.Width()) / 2);
        break;
    case 2:
        // Example: bottom 620, client height 321, header 21: the offset becomes 320, which puts
        // the item's bottom on the client's lower edge.
        sb.SetOffsetY(bounds.bottom - lv->ClientHeight() + header);
        sb.SetOffsetX(bounds.right - lv->ClientWidth());
        break;
    default:
        if (bounds.bottom > view.bottom)
            sb.SetOffsetY(bounds.bottom - lv->ClientHeight() + header);
        else if (bounds.top < view.top)
            sb.SetOffsetY(bounds.top);
        // Horizontally, any overflow on either side aligns the item's left edge.
        if (bounds.right > view.right || bounds.left < view.left)
            sb.SetOffsetX(bounds.left);
        break;
    }
}

// The base state image list is always the control's.
const LvImageList *TLvItem::StateImageList(int) const { return OwnerListview()->ImagesState(); }

bool TLvItem::ImageDrawIsCustom(TLvColumn *column) const
{
    bool isCustom = false;
    // Drawing is custom only when the handler says so.
    if (OwnerListview()->OnItemImageDrawIsCustom)
        OwnerListview()->OnItemImageDrawIsCustom(const_cast<TLvItem *>(this), column, isCustom);
    return isCustom;
}

void TLvItem::ImageGetSize(TLvColumn *column, int &width, int &height) const
{
    // Without a handler the caller's width and height stay as given.
    if (OwnerListview()->OnItemImageGetSize)
        OwnerListview()->OnItemImageGetSize(const_cast<TLvItem *>(this), column, width, height);
}

void TLvItem::ImageDraw(TLvColumn *column, LvCanvas &canvas, const TLvRectArrayObject &rects, TLvAlphaBlender *blender)
{
    if (OwnerListview()->OnItemImageDraw)
        OwnerListview()->OnItemImageDraw(this, column, canvas, rects, blender);
}

void TLvItem::ThumbnailDraw(LvCanvas &canvas, const LvRect &rect, TLvAlphaBlender *blender, bool &doDefault)
{
    if (OwnerListview()->OnItemThumbnailDraw)
        OwnerListview()->OnItemThumbnailDraw(this, canvas, rect, blender, doDefault);
}

// ---------------------------------------------------------------------------------------------------
// Virtual item

QString TLvItemVirtual::Captions(int column) const
{
    // Virtual items keep no data: every value comes from the control's handlers. Without a handler
    // the caption is empty.
    QString caption;
    if (OwnerListview()->OnItemGetCaption)
        OwnerListview()->OnItemGetCaption(const_cast<TLvItemVirtual *>(this), column, caption);
    return caption;
}

void TLvItemVirtual::SetCaptions(int column, const QString &value)
{
    ListviewCore *lv = OwnerListview();
    // The handler stores the caption. The accessibility notice and the repaint happen even without
    // a handler.
    if (lv->OnItemSetCaption)
        lv->OnItemSetCaption(this, column, value);
    lv->NotifyObjectAccessibility(0x800C, this); // the new name is there to be read
    Invalidate(false);
}

int TLvItemVirtual::Index(int column, TLvImageKind kind) const
{
    // -1 without a handler.
    int index = -1;
    if (OwnerListview()->OnItemGetImageIndex)
        OwnerListview()->OnItemGetImageIndex(const_cast<TLvItemVirtual *>(this), column, kind, index);
    return index;
}

void TLvItemVirtual::SetIndex(int column, TLvImageKind kind, int value)
{
    if (OwnerListview()->OnItemSetImageIndex)
        OwnerListview()->OnItemSetImageIndex(this, column, kind, value);
    Invalidate(false);
}

int TLvItemVirtual::DetailCount() const
{
    int count = 0;
    if (OwnerListview()->OnItemGetTileDetailCount)
        OwnerListview()->OnItemGetTileDetailCount(const_cast<TLvItemVirtual *>(this), count);
    return count;
}

int TLvItemVirtual::Details(int line) const
{
    int detail = 0;
    if (OwnerListview()->OnItemGetTileDetail)
        OwnerListview()->OnItemGetTileDetail(const_cast<TLvItemVirtual *>(this), line, detail);
    return detail;
}

void TLvItemVirtual::SetDetails(int line, int value)
{
    if (OwnerListview()->OnItemSetTileDetail)
        OwnerListview()->OnItemSetTileDetail(this, line, value);
    Invalidate(false);
}

std::uint32_t TLvItemVirtual::GroupKey(int column) const
{
    std::uint32_t key = 0;
    if (OwnerListview()->OnItemGetGroupKey)
        OwnerListview()->OnItemGetGroupKey(const_cast<TLvItemVirtual *>(this), column, key);
    return key;
}

void TLvItemVirtual::SetGroupKey(int column, std::uint32_t value)
{
    // Unlike the other setters, this one repaints nothing.
    if (OwnerListview()->OnItemSetGroupKey)
        OwnerListview()->OnItemSetGroupKey(this, column, value);
}

const LvImageList *TLvItemVirtual::ImageList(int column, int imageSize) const
{
    const LvImageList *list = nullptr;
    if (OwnerListview()->OnItemGetImageList)
        OwnerListview()->OnItemGetImageList(const_cast<TLvItemVirtual *>(this), column, list);
    // Without a list from the handler, the default list for the image size is used.
    return list ? list : DefaultImageList(imageSize);
}

const LvImageList *TLvItemVirtual::StateImageList(int column) const
{
    const LvImageList *list = nullptr;
    if (OwnerListview()->OnItemGetStateImageList)
        OwnerListview()->OnItemGetStateImageList(const_cast<TLvItemVirtual *>(this), column, list);
    return list ? list : TLvItem::StateImageList(column);
}

// ---------------------------------------------------------------------------------------------------
// Interfaced item

bool TLvItemInterfaced::Checked() const
{
    // Interfaced items read their check state from column 0 of the data's check interface; without
    // that interface they are unchecked.
    auto *checks = DataInfAs<ILvDataChecks>();
    return checks && checks->GetChecked(0);
}

void TLvItemInterfaced::SetChecked(bool value)
{
    // Without the interface, setting does nothing, not even a repaint.
    if (auto *checks = DataInfAs<ILvDataChecks>()) {
        checks->SetChecked(0, value);
        Invalidate(false);
    }
}

std::uint32_t TLvItemInterfaced::GroupKey(int column) const
{
    auto *keys = DataInfAs<ILvDataGroupKey>();
    return keys ? keys->GetGroupKey(column) : 0;
}

void TLvItemInterfaced::SetGroupKey(int column, std::uint32_t value)
{
    // Keys are written through a separate edit interface; data that can only be read keeps its
    // keys.
    if (auto *keys = DataInfAs<ILvDataGroupKeyEdit>())
        keys->SetGroupKey(column, value);
}

const LvImageList *TLvItemInterfaced::StateImageList(int column) const
{
    auto *lists = DataInfAs<ILvDataStateImageList>();
    const LvImageList *list = lists ? lists->GetStateImageList(column) : nullptr;
    return list ? list : TLvItem::StateImageList(column);
}

void TLvItemInterfaced::ThumbnailDraw(LvCanvas &canvas, const LvRect &rect, TLvAlphaBlender *blender, bool &doDefault)
{
    // Without the interface, doDefault stays as the caller set it.
    if (auto *thumbnail = DataInfAs<ILvDataThumbnail>())
        thumbnail->DrawThumbnail(canvas, rect, blender, doDefault);
}

// ---------------------------------------------------------------------------------------------------
// Stored item

void TLvItemStored::SetStateImageIndexes(int column, int value)
{
    data_.SetStateImageIndex(column, value);
    Invalidate(false);
}

// The detail count lives in the control's shared paint info, so setting it changes it for every
// item using that paint info.
int TLvItemStored::DetailCount() const { return OwnerListview()->PaintInfoItem().TileDetailCount(); }

void TLvItemStored::SetDetailCount(int value) { OwnerListview()->PaintInfoItem().SetTileDetailCount(value); }


// ---------------------------------------------------------------------------------------------------
// Item collection of a group

TLvItems::~TLvItems() = default;

// The collection's item class factory, or a stored item when none is set.
TLvCollectionItem *TLvItems::CreateItem() { return itemClass_ ? itemClass_(this) : new TLvItemStored(this); }

void TLvItems::Clear(bool freeItems)
{
    TLvSelectionManager &selection = owner_->Selection();
    // Clearing runs inside a selection bracket. The group's visible list is emptied before the
    // items are cleared.
    TLvSelectionManager::Brackets brackets(selection);
    group_->VisibleItems().clear();
    ClearItems(freeItems);
}

void TLvItems::StructureChange()
{
    // A structure change resets the incremental search (with eissLastHit the hit survives) and
    // rebuilds the groups. It re-sorts when auto sort is on, then raises the control's structure
    // event.
    owner_->IncrementalSearch().ResetSearch();
    owner_->Groups().Rebuild(false);
    if (owner_->Sort().AutoSort())
        owner_->Sort().SortAll(false);
    owner_->StructureChanged(elvsItemStructureChanged, owner_->OnItemStructureChange);
}

} // namespace gdvorn::lv
