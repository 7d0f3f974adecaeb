/*
 * Implements the state handling of list-view collection items and the collections that own them.
 * Each item keeps its state as bits. The setters pass a change through the owner control
 * (CanChange, FlagChanged, an accessibility notice, a repaint), and once the destroying bit is set
 * they mostly only let bits be cleared. A collection owns raw item pointers in items_ and numbers
 * them by position. It frees them either through ClearItems, with notifications, or silently in
 * its destructor. Items move between collections through TakeItem, TakeItems and AdoptItem, which
 * keep indices in step, and the global item view flattens all groups into one index range.
 */
#include "listview/LvCollection.h"

#include "listview/ListviewCore.h"

namespace gdvorn::lv {

// Thrown by the global item lookup when an index falls outside the combined range; the message
// carries the bad index, which is also kept in index_.
EListError::EListError(int index)
    : std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString()), index_(index)
{
}

// ---------------------------------------------------------------------------------------------------
// TLvCollectionItem

TLvCollectionItem::TLvCollectionItem(TLvCollection *owner) : collection_(owner) {}

TLvCollectionItem::~TLvCollectionItem() = default;

ListviewCore *TLvCollectionItem::OwnerListview() const { return collection_->OwnerListview(); }

// Maps a Flag to its state bit; a value outside the listed cases yields 0.
std::uint16_t TLvCollectionItem::BitOf(Flag flag)
{
    switch (flag) {
    case Flag::Bold: return cisBold;
    case Flag::Checked: return cisChecked;
    case Flag::Enabled: return cisEnabled;
    case Flag::Focused: return cisFocused;
    case Flag::HotTracking: return cisHotTracking;
    case Flag::Selected: return cisSelected;
    case Flag::Visible: return cisVisible;
    }
    return 0;
}

// Visible is handed to SetVisible. Focused and Selected are ignored unless the item is both
// visible and enabled. An unchanged value returns early, then either the destroying branch or the
// CanChange veto decides.
void TLvCollectionItem::SetByRule(Flag flag, bool value, QPoint mouse)
{
    if (flag == Flag::Visible) {
        SetVisible(value);
        return;
    }
    if ((flag == Flag::Focused || flag == Flag::Selected) && !(Visible() && Enabled()))
        return;
    const std::uint16_t bit = BitOf(flag);
    if (HasState(bit) == value)
        return;
    if (HasState(cisDestroying)) {
        // A destroying object only ever clears; a clear request on a clear bit is an unchanged value
        // (announcing it would, for instance, count a selection out twice).
        if (!HasState(bit))
            return;
        // While destroying, clearing Enabled also drops focus and selection, as the live disable
        // path below does.
        if (flag == Flag::Enabled) {
            SetFocused(false);
            SetSelected(false);
        }
        SetStateBit(bit, false);
        FlagChanged(flag, false, {});
        return;
    }
    // A false from CanChange leaves the state untouched and unannounced.
    if (!CanChange(flag, value))
        return;
    // Disabling first clears focus and selection, so a disabled item does not stay focused or
    // selected.
    if (flag == Flag::Enabled && !value) {
        SetFocused(false);
        SetSelected(false);
    }
    SetStateBit(bit, value);
    // After the bit, so that the state a reader reads is the new one.
    if (flag == Flag::Checked && OwnerListview()->HandleAllocated())
        OwnerListview()->NotifyObjectAccessibility(0x800A, this);
    // The mouse position is passed only when a flag is being set; a clear always reports a default
    // point.
    FlagChanged(flag, value, value ? mouse : QPoint());
}

// Strips the states a hidden item must not keep; the check mark is dropped only when the owner
// disallows hidden checked items.
void TLvCollectionItem::ClearForHide()
{
    SetFocused(false);
    SetSelected(false);
    if (!OwnerListview()->AllowHiddenCheckedItems())
        SetChecked(false);
}

// A destroying item can only be hidden, never shown, and skips the CanChange veto. When hiding,
// ClearForHide runs while the visible bit is still set, and the bit drops only afterwards.
void TLvCollectionItem::SetVisible(bool value)
{
    if (Visible() == value)
        return;
    const bool destroying = HasState(cisDestroying);
    if (destroying && !Visible())
        return;
    if (!destroying && !CanChange(Flag::Visible, value))
        return;
    if (!value || destroying) {
        ClearForHide();
        SetStateBit(cisVisible, false);
        FlagChanged(Flag::Visible, false, {});
    } else {
        SetStateBit(cisVisible, true);
        FlagChanged(Flag::Visible, true, {});
    }
}

// Ghosting can be switched on only for a live item, while clearing works during destruction too;
// each real change is announced once through GhostedChanged.
void TLvCollectionItem::SetGhosted(bool value)
{
    if (Ghosted() == value)
        return;
    if (value && !HasState(cisDestroying)) {
        SetStateBit(cisGhosted, true);
        GhostedChanged(true);
    } else if (Ghosted()) {
        SetStateBit(cisGhosted, false);
        GhostedChanged(false);
    }
}

// Unlike the other setters, a destroying item may still change its drop highlight, but it first
// loses focus and selection.
void TLvCollectionItem::SetDropHilighted(bool value)
{
    if (DropHilighted() == value)
        return;
    if (HasState(cisDestroying)) {
        SetFocused(false);
        SetSelected(false);
    }
    SetStateBit(cisDropHilighted, value);
    DropHilightChanged(value);
}

void TLvCollectionItem::SetInitialized(bool value)
{
    if (Initialized() == value)
        return;
    // The bit comes first: a handler that reads it, or lays the object out again, sees it initialized
    // and does not start a second notification.
    SetStateBit(cisInitialized, value);
    if (value)
        InitializeNotification();
}

// Sets a bit whose only consequence is a repaint of the item's own rectangle.
void TLvCollectionItem::SetPlainBit(std::uint16_t bit, bool value)
{
    if (HasState(bit) == value)
        return;
    SetStateBit(bit, value);
    Invalidate(false);
}

// Detaches from the old data object and attaches to the new one when each implements the
// change-sink interface; passing null only detaches.
void TLvCollectionItem::SetDataInf(std::shared_ptr<ILvDataObject> value)
{
    if (auto *sink = dynamic_cast<ILvDataChangeSink *>(dataInf_.get()))
        sink->Detach(this);
    dataInf_ = std::move(value);
    if (auto *sink = dynamic_cast<ILvDataChangeSink *>(dataInf_.get()))
        sink->Attach(this);
}

// Picks the owner's image list by size code: 0 small, 1 large, 2 extra large; any other code gives
// null.
const LvImageList *TLvCollectionItem::DefaultImageList(int imageSize) const
{
    ListviewCore *lv = OwnerListview();
    switch (imageSize) {
    case 0: return lv->ImagesSmall();
    case 1: return lv->ImagesLarge();
    case 2: return lv->ImagesExLarge();
    default: return nullptr;
    }
}

// Falls back to the class name, so an item without a caption still shows text.
QString TLvCollectionItem::DisplayCaption() const
{
    const QString caption = Caption();
    return caption.isEmpty() ? QString::fromLatin1(ClassName()) : caption;
}

// Maps the display rectangle from view to window coordinates and clips it to the client area.
// Nothing is repainted while the control is updating, has no window handle, or when the clipped
// rectangle is empty.
void TLvCollectionItem::Invalidate(bool immediate)
{
    ListviewCore *lv = OwnerListview();
    if (lv->Updating() || !lv->HandleAllocated())
        return;
    const LvRect r = lv->Scrollbars().MapViewRectToWindow(DisplayRect()).Intersected(lv->ClientRect());
    if (!r.IsEmpty())
        lv->InvalidateWindow(&r, immediate);
}

void TLvCollectionItem::Destroying()
{
    // Set first so that SetByRule and SetVisible only clear state from here on.
    SetStateBit(cisDestroying, true);
    SetDataInf(nullptr);
    ListviewCore *lv = OwnerListview();
    if (lv->CheckManager().PendingObject() == this) {
        // The held button no longer refers to anything: its release must not reach this object.
        lv->CheckManager().Forget(this);
        lv->Exclude(elvsCheckPending);
    }
    lv->ObjectDestroying(this);
    FreeingNotification();
}

// ---------------------------------------------------------------------------------------------------
// TLvCollection

TLvCollection::~TLvCollection()
{
    // The control clears its collections (Shutdown) while its platform side still exists; whatever is
    // left here is freed without notifications.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        delete *it;
}

// A null from CreateItem adds nothing. The item is numbered before AddHook sees it: with 3 items
// already present, the new one gets index 3. It receives its data before StructureChange is
// announced.
TLvCollectionItem *TLvCollection::AddItem(void *data)
{
    TLvCollectionItem *item = CreateItem();
    if (!item)
        return nullptr;
    items_.push_back(item);
    // Only the new item is numbered: renumbering all on every Add would make filling quadratic.
    item->SetIndex(Count() - 1);
    AddHook(item, item->Index());
    item->SetData(data);
    StructureChange();
    return item;
}

// Marks all items destroying and clears their focus and selection before any is freed. If
// freeItems is set, the items are then destroyed from the back; otherwise they are only dropped
// from the lists without being deleted.
void TLvCollection::ClearItems(bool freeItems)
{
    if (items_.empty())
        return;
    ListviewCore *lv = owner_;
    lv->BeginUpdate();
    // Shared by the normal and the exception path, so BeginUpdate is always matched by EndUpdate
    // and both lists end up empty.
    auto finish = [&] {
        items_.clear();
        visible_.clear();
        if (lv->HandleAllocated()) {
            lv->Scrollbars().SetOffsetX(0);
            lv->Scrollbars().SetOffsetY(0);
        }
        lv->EndUpdate(true);
    };
    try {
        for (TLvCollectionItem *item : items_) {
            item->SetStateBit(cisDestroying, true);
            item->SetFocused(false);
            item->SetSelected(false);
        }
        if (freeItems) {
            while (!items_.empty()) {
                // Each item is popped before Destroying runs, so items_ never holds a pointer that
                // is about to be deleted.
                TLvCollectionItem *item = items_.back();
                items_.pop_back();
                item->Destroying();
                delete item;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TLvCollection::Clear(bool freeItems) { ClearItems(freeItems); }

void TLvCollection::BeginUpdate() { owner_->BeginUpdate(); }

void TLvCollection::EndUpdate(bool invalidate) { owner_->EndUpdate(invalidate); }

void TLvCollection::ShowAll()
{
    for (TLvCollectionItem *item : items_)
        item->SetVisible(true);
}

// Scans from the item's stored index, which must match its position in items_; a null item, or no
// visible item after it, gives null.
TLvCollectionItem *TLvCollection::NextVisible(const TLvCollectionItem *item) const
{
    if (!item)
        return nullptr;
    for (int i = item->Index() + 1; i < Count(); ++i)
        if (Item(i)->Visible())
            return Item(i);
    return nullptr;
}

TLvCollectionItem *TLvCollection::PrevVisible(const TLvCollectionItem *item) const
{
    if (!item)
        return nullptr;
    for (int i = item->Index() - 1; i >= 0; --i)
        if (Item(i)->Visible())
            return Item(i);
    return nullptr;
}

// Renumbers every item by position; needed after any insert or removal that is not at the end.
void TLvCollection::ReIndex()
{
    for (int i = 0; i < Count(); ++i)
        items_[std::size_t(i)]->SetIndex(i);
}

// Out-of-range places are ignored; the replaced pointer is not deleted and the new one is not
// renumbered.
void TLvCollection::PutItem(int place, TLvCollectionItem *item)
{
    if (place >= 0 && place < Count())
        items_[std::size_t(place)] = item;
}

// The place is checked after the removal, so when moving within one collection of 4 items, place 4
// is out of range and becomes 3. Both the source and this collection are renumbered afterwards.
void TLvCollection::TakeItem(TLvCollectionItem *item, int place)
{
    TLvCollection *from = item->collection_;
    auto erase = [item](std::vector<TLvCollectionItem *> &list) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    };
    erase(from->items_);
    erase(from->visible_);
    if (place < 0 || place > Count())
        place = Count();
    items_.insert(items_.begin() + place, item);
    item->collection_ = this;
    from->ReIndex();
    ReIndex();
}

// Hands all item pointers to the caller and leaves this collection empty; the items keep their
// collection_ and index.
std::vector<TLvCollectionItem *> TLvCollection::TakeItems()
{
    std::vector<TLvCollectionItem *> taken;
    taken.swap(items_);
    visible_.clear();
    return taken;
}

// Appends without hooks or notifications, giving the item the next index.
void TLvCollection::AdoptItem(TLvCollectionItem *item)
{
    item->collection_ = this;
    items_.push_back(item);
    item->SetIndex(Count() - 1);
}

// ---------------------------------------------------------------------------------------------------
// Global items

void TLvGlobalItems::EnsureGroup()
{
    // A default group is created only when there are none, so Add always has a group to append to.
    if (owner_->Groups().Count() == 0) {
        TLvGroup *group = owner_->Groups().Add(nullptr);
        group->SetCaption(QStringLiteral("Default Group"));
    }
}

TLvGroup *TLvGlobalItems::LastGroup() const
{
    const int n = owner_->Groups().Count();
    return n == 0 ? nullptr : owner_->Groups()[n - 1];
}

TLvItem *TLvGlobalItems::Add(void *data)
{
    EnsureGroup();
    // New items always go into the last group.
    return LastGroup()->Items().Add(data);
}

void TLvGlobalItems::Clear() { owner_->Groups().Clear(true); }

int TLvGlobalItems::Count() const
{
    int count = 0;
    for (int i = owner_->Groups().Count() - 1; i >= 0; --i)
        count += owner_->Groups()[i]->Items().Count();
    return count;
}

// Walks the groups in order and subtracts each group's count. With groups of 3 and 5 items, index
// 4 gives 4 - 3 = 1, the second item of the second group. A negative or too large index throws
// EListError.
TLvItem *TLvGlobalItems::Item(int index) const
{
    if (index < 0)
        throw EListError(index);
    int rest = index;
    for (int i = 0; i < owner_->Groups().Count(); ++i) {
        TLvItems &items = owner_->Groups()[i]->Items();
        if (rest < items.Count())
            return items[rest];
        rest -= items.Count();
    }
    throw EListError(index);
}

} // namespace gdvorn::lv
