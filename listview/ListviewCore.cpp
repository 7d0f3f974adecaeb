/*
 * Implements the list view model's own behaviour: building the owned managers, the end-of-update
 * processing, property setters, hit testing through the scroll mapping, and clipboard cut marks. A
 * file-local registry of live controls lets an image list that is being freed remove itself from
 * every control. Setters return early on an unchanged value; those that change layout rebuild the
 * groups or the header, and those that change only looks invalidate. Structure changes made inside
 * an update bracket are kept as state bits, and EndUpdateProcessing fires each of them once.
 */
#include "listview/ListviewCore.h"
#include "listview/LvViewGroup.h"

#include "listview/LvBackground.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gdvorn::lv {

namespace {

// The controls that exist (all on the GUI thread): a freed image list is taken from each of them.
std::vector<ListviewCore *> &LiveControls()
{
    // A function-local static, so the registry exists before the first control is registered and
    // does not depend on static initialisation order.
    static std::vector<ListviewCore *> controls;
    return controls;
}

void ForgetControl(ListviewCore *lv)
{
    auto &controls = LiveControls();
    // Removes every entry for this control. Both Shutdown and the destructor call it, and the
    // second call finds nothing to remove.
    controls.erase(std::remove(controls.begin(), controls.end(), lv), controls.end());
}

} // namespace

LvImageList::~LvImageList()
{
    // Every live control drops each pointer it holds to this list, so no control paints with a
    // list that is gone.
    for (ListviewCore *lv : LiveControls())
        lv->ImageListFreed(this);
}

ListviewCore::ListviewCore()
    : paintInfoGroup_(std::make_unique<TLvPaintInfoGroup>(this)),
      paintInfoItem_(std::make_unique<TLvPaintInfoItem>(this)),
      paintInfoColumn_(std::make_unique<TLvPaintInfoColumn>(this)),
      scrollbars_(std::make_unique<TLvScrollbarManager>(this)), dragRect_(std::make_unique<TLvDragRectManager>(this)),
      selection_(std::make_unique<TLvSelectionManager>(this)), groups_(std::make_unique<TLvGroups>(this)),
      header_(std::make_unique<TLvHeader>(this)), items_(std::make_unique<TLvGlobalItems>(this))
{
    // Registered only after every member has been built, so ImageListFreed never reaches a
    // half-made control.
    LiveControls().push_back(this);
}

ListviewCore::~ListviewCore() { ForgetControl(this); }

void ListviewCore::ImageListFreed(const LvImageList *list)
{
    // Walks the five list members by address and nulls each one that equals the freed list. The
    // header keeps its own pointer and is cleared separately below.
    for (const LvImageList **images : {&imagesSmall_, &imagesLarge_, &imagesExLarge_, &imagesGroup_, &imagesState_})
        if (*images == list)
            *images = nullptr;
    if (header_ && header_->Images() == list)
        header_->SetImages(nullptr);
}

void ListviewCore::Shutdown()
{
    // A second call does nothing, so the implementing class's destructor and an earlier caller may
    // both call it.
    if (destroying_)
        return;
    destroying_ = true;
    ForgetControl(this);
    // No event reaches a handler of the dying control from here on.
    static_cast<TLvEvents &>(*this) = TLvEvents();
    // Groups and columns are cleared now, while the implementing class still exists to answer the
    // virtual services their freeing uses.
    groups_->Clear(true);
    header_->Columns().Clear(true);
}

TLvCellSizes &ListviewCore::CellSizes()
{
    if (!cellSizes_)
        cellSizes_ = std::make_unique<TLvCellSizes>(this);
    return *cellSizes_;
}

TLvGlobalImageManager &ListviewCore::GlobalImages()
{
    if (!globalImages_)
        globalImages_ = std::make_unique<TLvGlobalImageManager>();
    return *globalImages_;
}

std::unique_ptr<TLvViewItem> ListviewCore::NewViewItem(TLvListStyle view)
{
    // Any style without a case of its own gets the plain TLvViewItem.
    switch (view) {
    case TLvListStyle::elsSmallIcon: return std::make_unique<TLvViewSmallIconItem>(this);
    case TLvListStyle::elsList: return std::make_unique<TLvViewListItem>(this);
    case TLvListStyle::elsReport: return std::make_unique<TLvViewReportItem>(this);
    case TLvListStyle::elsGrid: return std::make_unique<TLvViewGridItem>(this);
    case TLvListStyle::elsIcon: return std::make_unique<TLvViewIconItem>(this);
    case TLvListStyle::elsThumbnail: return std::make_unique<TLvViewThumbnailItem>(this);
    case TLvListStyle::elsTile: return std::make_unique<TLvViewTileItem>(this);
    case TLvListStyle::elsFilmStrip: return std::make_unique<TLvViewFilmStripItem>(this);
    default: return std::make_unique<TLvViewItem>(this);
    }
}

const char *ListviewCore::ViewItemClassName(TLvListStyle view) const
{
    // These names match NewViewItem case for case, so a change to one switch needs the same change
    // in the other.
    switch (view) {
    case TLvListStyle::elsSmallIcon: return "TLvViewSmallIconItem";
    case TLvListStyle::elsList: return "TLvViewListItem";
    case TLvListStyle::elsReport: return "TLvViewReportItem";
    case TLvListStyle::elsGrid: return "TLvViewGridItem";
    case TLvListStyle::elsIcon: return "TLvViewIconItem";
    case TLvListStyle::elsThumbnail: return "TLvViewThumbnailItem";
    case TLvListStyle::elsTile: return "TLvViewTileItem";
    case TLvListStyle::elsFilmStrip: return "TLvViewFilmStripItem";
    default: return "TLvViewItem";
    }
}

std::unique_ptr<TLvViewColumn> ListviewCore::NewViewColumn() { return std::make_unique<TLvViewColumn>(this); }

std::unique_ptr<TLvViewGroup> ListviewCore::NewViewGroup() { return std::make_unique<TLvViewGroup>(this); }

void ListviewCore::BeginUpdate() { ++updateCount_; }

void ListviewCore::EndUpdate(bool invalidate)
{
    if (updateCount_ > 0)
        --updateCount_;
    if (updateCount_ > 0)
        return;
    EndUpdateProcessing();
    RepaintSkipped();
    // The window is repainted at once only when asked and when it exists. OnEndUpdate fires either
    // way.
    if (invalidate && HandleAllocated()) {
        Invalidate();
        UpdateWindow();
    }
    if (OnEndUpdate)
        OnEndUpdate();
}

void ListviewCore::EndUpdateProcessing()
{
    // During Shutdown the groups are being cleared, so no layout runs and no structure event
    // fires.
    if (destroying_)
        return;
    groups_->Rebuild(false);
    scrollbars_->ReCalculateScrollbars(true, false);
    // The waiting bits are copied and cleared before any event fires. A handler that changes
    // structure again therefore sets fresh bits, and this pass does not lose them or fire them
    // again.
    const std::uint32_t waiting = states_;
    Exclude(elvsColumnStructureChanged | elvsGroupStructureChanged | elvsItemStructureChanged);
    if ((waiting & elvsColumnStructureChanged) && OnColumnStructureChange)
        OnColumnStructureChange();
    if ((waiting & elvsGroupStructureChanged) && OnGroupStructureChange)
        OnGroupStructureChange();
    if ((waiting & elvsItemStructureChanged) && OnItemStructureChange)
        OnItemStructureChange();
}

void ListviewCore::StructureChanged(std::uint32_t member, const std::function<void()> &event)
{
    // Inside a bracket the change is only remembered. Repeated changes fold into one bit, so the
    // event fires once at the outermost EndUpdate.
    if (Updating())
        Include(member);
    else if (event)
        event();
}

void ListviewCore::ClearMouseStates()
{
    Exclude(elvsLButtonDown | elvsRButtonDown | elvsMButtonDown | elvsDragPending | elvsDragging |
            elvsToolkitDragging | elvsDragRectPending | elvsDragRect | elvsCheckPending | elvsGroupExpandClick |
            elvsHeaderCapture);
    // Only in unthemed painting is the pending check object told that its pending look is gone and
    // then forgotten.
    if (!Themed()) {
        if (TLvCollectionItem *pending = checkManager_.PendingObject())
            pending->SetCheckPendingAway(false);
        checkManager_.SetPendingObject(nullptr);
    }
}

void ListviewCore::SetView(TLvListStyle value)
{
    if (view_ == value)
        return;
    view_ = value;
    // The groups are rebuilt for the new view first. List and film-strip views default to
    // horizontal wheel scrolling; every other view defaults to vertical.
    groups_->Rebuild(true);
    wheelDefault_ = IsVerticalView() ? TLvDefaultWheelScroll::edwsVert : TLvDefaultWheelScroll::edwsHorz;
    if (OnViewChange)
        OnViewChange();
}

void ListviewCore::SetSelection(std::unique_ptr<TLvSelectionManager> value) { ReplaceOwned(selection_, value); }

void ListviewCore::SetPaintInfoItem(std::unique_ptr<TLvPaintInfoItem> info)
{
    // ReplaceOwned's result gates the work: when no replacement happened (the same object was
    // handed in), nothing is laid out or repainted.
    if (ReplaceOwned(paintInfoItem_, info)) {
        groups_->Rebuild(false);
        Invalidate();
    }
}

void ListviewCore::SetPaintInfoColumn(std::unique_ptr<TLvPaintInfoColumn> info)
{
    if (ReplaceOwned(paintInfoColumn_, info)) {
        // Column paint info shapes the header, so the header is rebuilt here rather than the
        // groups.
        header_->Rebuild(false);
        Invalidate();
    }
}

void ListviewCore::SetPaintInfoGroup(std::unique_ptr<TLvPaintInfoGroup> info)
{
    if (ReplaceOwned(paintInfoGroup_, info)) {
        groups_->Rebuild(false);
        Invalidate();
    }
}

void ListviewCore::SetColor(LvColor v)
{
    if (!(color_ == v)) {
        color_ = v;
        Invalidate();
    }
}

void ListviewCore::SetFont(const QFont &font)
{
    // A font set from outside ParentFontChanged turns ParentFont off, even when the font is the
    // same and nothing else changes.
    if (!HasState(elvsAssigningParentFont))
        parentFont_ = false;
    if (font_ == font)
        return;
    font_ = font;
    FontChanged();
    groups_->Rebuild(false);
    Invalidate();
}

void ListviewCore::SetGroupFont(const QFont &font)
{
    if (!HasState(elvsAssigningParentFont))
        parentFont_ = false;
    if (groupFont_ == font)
        return;
    groupFont_ = font;
    groups_->Rebuild(false);
}

void ListviewCore::SetParentFont(bool v)
{
    if (parentFont_ == v)
        return;
    parentFont_ = v;
    if (v)
        FollowParentFont();
}

void ListviewCore::ParentFontChanged(const QFont &font)
{
    if (!parentFont_)
        return;
    // The flag keeps the setters below from turning ParentFont off. LvFinally clears it on every
    // exit, a throwing setter included.
    Include(elvsAssigningParentFont);
    const LvFinally assigned([this] { Exclude(elvsAssigningParentFont); });
    SetFont(font);
    SetGroupFont(font);
    header_->SetFont(font);
    FontChanged(); // the editors' font, also when the control's font was already this one
    // Rebuilt unconditionally, because SetFont and SetGroupFont skip their own rebuild when the
    // font has not changed.
    groups_->Rebuild(false);
}

namespace {

void SetGroupButton(ListviewCore &lv, QImage &button, const QImage &image)
{
    // A null image stays null; any other image is stored as an ARGB32 copy.
    button = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
    // The button's size is the larger of the two glyphs.
    lv.Groups().Rebuild(false);
    lv.Invalidate();
}

} // namespace

void ListviewCore::SetGroupExpandButton(const QImage &image) { SetGroupButton(*this, groupExpandButton_, image); }

void ListviewCore::SetGroupCollapseButton(const QImage &image) { SetGroupButton(*this, groupCollapseButton_, image); }

void ListviewCore::SetShowGroupMargins(bool v)
{
    if (showGroupMargins_ != v) {
        showGroupMargins_ = v;
        // Margins change geometry, so the full end-of-update processing runs (layout, scroll bars,
        // waiting events), even inside an update bracket.
        EndUpdateProcessing();
    }
}

void ListviewCore::SetShowImages(bool v)
{
    if (showImages_ != v) {
        showImages_ = v;
        Invalidate();
    }
}

void ListviewCore::SetShowInactive(bool v)
{
    if (showInactive_ != v) {
        showInactive_ = v;
        // Passes immediate, so the change is painted at once instead of waiting for the next
        // paint.
        Invalidate(true);
    }
}

void ListviewCore::SetImagesSmall(const LvImageList *v)
{
    if (imagesSmall_ != v) {
        imagesSmall_ = v;
        Invalidate();
    }
}

void ListviewCore::SetImagesLarge(const LvImageList *v)
{
    if (imagesLarge_ != v) {
        imagesLarge_ = v;
        Invalidate();
    }
}

void ListviewCore::SetImagesExLarge(const LvImageList *v)
{
    if (imagesExLarge_ != v) {
        imagesExLarge_ = v;
        Invalidate();
    }
}

void ListviewCore::SetImagesGroup(const LvImageList *v)
{
    if (imagesGroup_ != v) {
        imagesGroup_ = v;
        Invalidate();
    }
}

void ListviewCore::SetImagesState(const LvImageList *v)
{
    if (imagesState_ != v) {
        imagesState_ = v;
        Invalidate();
    }
}

bool ListviewCore::HeaderVisibleInView() const
{
    // The header shows in report and grid views, and in every view when ShowInAllViews is set.
    return view_ == TLvListStyle::elsReport || view_ == TLvListStyle::elsGrid || header_->ShowInAllViews();
}

bool ListviewCore::IsVerticalView() const { return view_ != TLvListStyle::elsList && view_ != TLvListStyle::elsFilmStrip; }

bool ListviewCore::IsThumbnailView() const
{
    return view_ == TLvListStyle::elsThumbnail || view_ == TLvListStyle::elsFilmStrip;
}

bool ListviewCore::HeaderScrollsWithView() const
{
    // Only a header shown in all views while the view is the list stays fixed. Report view, for
    // example, gives true.
    return !(header_->ShowInAllViews() && view_ == TLvListStyle::elsList);
}

LvRect ListviewCore::ClientRectWithoutHeader() const
{
    LvRect r = ClientRect();
    // The header's height comes off the top in window coordinates, before the rectangle is mapped
    // to document coordinates.
    r.top += header_->RuntimeHeight();
    return scrollbars_->MapWindowRectToView(r);
}

TLvGroup *ListviewCore::GroupAt(QPoint windowPoint, TLvGroupHitTestInfoSet &hitInfo)
{
    // hitInfo is cleared first, so a miss leaves it empty.
    hitInfo = 0;
    const QPoint p = scrollbars_->MapWindowToView(windowPoint);
    TLvGroup *group = groups_->GroupAtPoint(p);
    if (group)
        group->HitTest(p, hitInfo);
    return group;
}

TLvItem *ListviewCore::ItemAt(QPoint windowPoint, TLvGroup *group, TLvItemHitTestInfoSet &hitInfo)
{
    hitInfo = 0;
    const QPoint p = scrollbars_->MapWindowToView(windowPoint);
    // With no group given, the group under the point is looked up; when there is none, the result
    // is nullptr.
    if (!group)
        group = groups_->GroupAtPoint(p);
    if (!group)
        return nullptr;
    TLvItem *item = group->ItemAtPoint(p);
    if (item)
        item->HitTestAt(p, hitInfo);
    return item;
}

bool ListviewCore::IsHeaderPoint(QPoint windowPoint, bool force) const
{
    // During an item drag or a drag rectangle the header is never hit, unless force is set.
    if (HasState(elvsDragging | elvsDragRect) && !force)
        return false;
    // A captured header takes every point, even outside its band, so a column drag or resize keeps
    // receiving moves.
    if (HasState(elvsHeaderCapture) || (header_->MouseState() & ehmCaptured))
        return true;
    // Otherwise the point must lie in the header band: 0 ≤ y < RuntimeHeight and 0 ≤ x <
    // ClientWidth.
    return HeaderVisibleInView() && header_->Visible() && windowPoint.y() >= 0 &&
           windowPoint.y() < header_->RuntimeHeight() && windowPoint.x() >= 0 && windowPoint.x() < ClientWidth();
}

void ListviewCore::AutoSizeColumns(bool visibleOnly)
{
    // The bracket makes all the column resizes lay out once, when it closes.
    LvUpdateBracket update(*this);
    switch (view_) {
    case TLvListStyle::elsReport:
        for (int i = 0; i < header_->Columns().Count(); ++i)
            if (!visibleOnly || header_->Columns()[i]->Visible())
                header_->Columns()[i]->AutoSizeToFit();
        break;
    case TLvListStyle::elsSmallIcon:
    case TLvListStyle::elsList:
    case TLvListStyle::elsGrid:
        // These three views have no columns to size, so their cell size follows the captions
        // instead. Every other view does nothing.
        CellSizes().ForView(view_).SetAutoSizeCaption(true);
        break;
    default:
        break;
    }
}

void ListviewCore::ClearCutMarks()
{
    for (int g = 0; g < groups_->Count(); ++g)
        for (int i = 0; i < (*groups_)[g]->Items().Count(); ++i)
            (*groups_)[g]->Items()[i]->SetCut(false);
}

void ListviewCore::MarkSelectedCut()
{
    // Marks left from an earlier cut are cleared first, so only the current selection shows as
    // cut.
    ClearCutMarks();
    for (TLvItem *item = selection_->First(); item; item = selection_->Next(item))
        item->SetCut(true);
}

void ListviewCore::CutToClipboard()
{
    // Without a handler nothing is marked, because markAsCut starts false.
    bool markAsCut = false, handled = true;
    if (OnClipboardCut)
        OnClipboardCut(markAsCut, handled);
    if (markAsCut && handled)
        MarkSelectedCut();
}

void ListviewCore::PasteFromClipboard()
{
    // There is no default paste: only the handler acts, and its Handled is not read afterwards.
    bool handled = false;
    if (OnClipboardPaste)
        OnClipboardPaste(handled);
}

LvRect ListviewCore::CheckBoxBound(int pointSize) const
{
    // For example, 10 points at 96 dpi gives 10 × 96 / 72 = 13.33, rounded to 13 pixels.
    const int side = int(std::lround(pointSize * DpiY() / 72.0));
    return {0, 0, side, side};
}

} // namespace gdvorn::lv
