/*
 * Carries drags of list items and column headers between the control and Qt's drag system, in both
 * directions. DoDragDrop wraps the outgoing data so that QDrag can own what it carries, runs the
 * modal QDrag::exec, and polls keys and buttons every 50 ms so that OnOLEQueryContineDrag can stop
 * the drag. On the receiving side, ViewportEvent routes the viewport's four drag events to
 * DragEnter, DragOver, DragLeave and Drop. These keep one manager per drag in chosen_: the column
 * manager for a column record, otherwise the item manager. TLvOLEDragManager tracks the
 * highlighted drop target, the insert mark and the pressed drag item, and on a drop can move the
 * selected items to the mark. Toolkit drags, marked by LvToolkitDragFormat, skip the OLE events
 * and ask OnDragOver and OnDragDrop instead.
 */
#include "listview/QtLvDragDrop.h"

#include "app/ugExcecao.h"
#include "listview/LvDataObject.h"
#include "listview/QtLvEdit.h"
#include "listview/QtLvListview.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QApplication>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <iterator>
#include <utility>

namespace gdvorn::lv {

namespace {

// What QDrag owns and frees with itself: it answers through the drag's data object, which stays with
// the code that started the drag (its end event still sees it).
class ForwardingMimeData : public QMimeData {
public:
    explicit ForwardingMimeData(QMimeData *data) : data_(data) {}
    QStringList formats() const override { return data_ ? data_->formats() : QStringList(); }
    bool hasFormat(const QString &format) const override { return data_ && data_->hasFormat(format); }

protected:
    // Qt calls this for each format a drop target reads, so the bytes come from the wrapped object
    // at that moment, not from a copy made when the drag began.
    QVariant retrieveData(const QString &format, QMetaType) const override
    {
        return data_ ? QVariant(data_->data(format)) : QVariant();
    }

private:
    // A QPointer becomes null when the wrapped object is destroyed, and formats, hasFormat and
    // retrieveData then answer empty.
    QPointer<QMimeData> data_;
};

// DragCursor() must equal this number for DragCursorPicture to draw anything.
constexpr int crDrag = -12;

// The toolkit's drag cursor: the arrow carrying a sheet. A drag takes its cursor as a picture whose hot
// spot is the picture's centre, so the arrow's tip is drawn there.
QPixmap DragCursorPicture(int cursor)
{
    // Any other number gives a null pixmap, which tells DoDragDrop to keep the platform's drag
    // cursor.
    if (cursor != crDrag)
        return {};
    // In a 48 by 48 picture the centre, where the hot spot falls, is (24, 24), which is the
    // arrow's first point, so the tip marks the drop point and the sheet hangs below and to the
    // right of it.
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    const QPoint arrow[] = {{24, 24}, {24, 40}, {28, 36}, {31, 43}, {33, 42}, {30, 35}, {36, 35}};
    p.drawPolygon(arrow, int(std::size(arrow)));
    const QPoint sheet[] = {{33, 37}, {40, 37}, {43, 40}, {43, 47}, {33, 47}};
    p.drawPolygon(sheet, int(std::size(sheet)));
    // These two lines draw the sheet's folded corner, matching the cut corner in the sheet polygon
    // from (40, 37) to (43, 40).
    p.drawLine(40, 37, 40, 40);
    p.drawLine(40, 40, 43, 40);
    return picture;
}

} // namespace

// Each call makes a new data object tied to owner, and the caller owns the returned MIME object.
// The data object is held by shared_ptr so that another LvMimeData can face the same object.
std::unique_ptr<QMimeData> NewDragDataObject(QtLvListview *owner)
{
    return std::make_unique<LvMimeData>(std::make_shared<TLvDataObjectManager>(owner));
}

// --- The control's operations -----------------------------------------------------------------------

TLvOLEDragManager &QtLvListview::DragManager() { return dragDrop_->DragManager(); }

TLvHeaderDragManager &QtLvListview::HeaderDragManager() { return dragDrop_->HeaderDragManager(); }

void QtLvListview::BeginHeaderDrag(TLvColumn *column, QPoint headerPoint)
{
    dragDrop_->HeaderDragManager().StartColumnDrag(column, headerPoint);
}

void QtLvListview::DragEnabledChanged()
{
    if (dragDrop_ && created_) // the first show registers
        dragDrop_->UpdateRegistration();
}

void QtLvListview::ForgetDragItem() { DragManager().ForgetDragItem(); }

// Lets callers outside this class run work under Protege, as every drag event handler below does.
void QtLvListview::RunGuarded(const std::function<void()> &work) { Protege(work); }

Qt::DropAction QtLvListview::DoDragDrop(QMimeData *data, Qt::DropActions actions, const QImage &image, QPoint hotSpot)
{
    // source lives on this frame, and the feedback and query lambdas reach it by reference while
    // exec runs.
    TLvDropSourceManager source(this);
    // The drag is guarded so that the deleteLater after exec runs only if the drag object still
    // exists.
    QPointer<QDrag> drag = new QDrag(viewport());
    // QDrag frees what it carries: the component's own data object travels as a second face of the
    // same object, anything else through a forwarder.
    if (const std::shared_ptr<TCommonDataObject> object = LvMimeData::DataObjectOf(data)) {
        // A second LvMimeData over the same shared data object, so QDrag can free it without
        // freeing the caller's data.
        auto *carried = new LvMimeData(object);
        // Copies only the formats that LvMimeData::FormatOf does not recognise. Recognised ones
        // are answered by the shared object itself.
        for (const QString &type : data->formats())
            if (!LvMimeData::FormatOf(type))
                carried->setData(type, data->data(type));
        drag->setMimeData(carried);
    } else {
        drag->setMimeData(new ForwardingMimeData(data));
    }
    // Without an image the platform's own drag picture is shown and hotSpot is not used.
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(hotSpot);
    }
    // A toolkit drag shows the control's DragCursor where it may drop; other numbers than crDrag keep the
    // platform's drag cursor, as a drag cannot take a system cursor by its number.
    if (data->hasFormat(QLatin1String(LvToolkitDragFormat)))
        if (const QPixmap cursor = DragCursorPicture(DragCursor()); !cursor.isNull())
            drag->setDragCursor(cursor, Qt::MoveAction);
    // Each change of the proposed action goes to the source's GiveFeedback, under Protege like
    // every handler call made from within the drag loop.
    QObject::connect(drag.data(), &QDrag::actionChanged, viewport(),
                     [&source](Qt::DropAction action) { Protege([&] { source.GiveFeedback(action); }); });
    // While exec runs, this timer reads the keyboard modifiers and mouse buttons every 50 ms and
    // asks QueryContinueDrag. Only eqdrQuit acts here, by cancelling the drag; an eqdrDrop answer
    // is left to the platform's handling of the release.
    QTimer query;
    query.setInterval(50);
    QObject::connect(&query, &QTimer::timeout, viewport(), [&source] {
        Protege([&] {
            const TCommonKeyStates keys = KeyStates(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons());
            if (source.QueryContinueDrag(false, keys) == TLvQueryDragResult::eqdrQuit)
                QDrag::cancel();
        });
    });
    query.start();
    // exec blocks in its own event loop, where the timer and the actionChanged connection keep
    // running. It returns the action the target accepted, or Qt::IgnoreAction.
    const Qt::DropAction result = drag->exec(actions);
    if (drag)
        drag->deleteLater();
    return result;
}

// The default answer is quit on Escape, drop once no mouse button is held (cksButton clear), and
// continue otherwise. A released button overrides Escape: escapePressed true with no button held
// gives eqdrDrop. OnOLEQueryContineDrag sees that answer and may replace it.
TLvQueryDragResult TLvDropSourceManager::QueryContinueDrag(bool escapePressed, TCommonKeyStates keys)
{
    TLvQueryDragResult answer = escapePressed ? TLvQueryDragResult::eqdrQuit : TLvQueryDragResult::eqdrContinue;
    if (!(keys & cksButton))
        answer = TLvQueryDragResult::eqdrDrop;
    if (owner_->OnOLEQueryContineDrag)
        owner_->OnOLEQueryContineDrag(escapePressed, keys, answer);
    return answer;
}

// Answers true, meaning use the default cursors, unless OnOLEGiveFeedback sets it false. The
// action reaches the handler as a set of drop effects.
bool TLvDropSourceManager::GiveFeedback(Qt::DropAction action)
{
    bool useDefaultCursors = true;
    if (owner_->OnOLEGiveFeedback)
        owner_->OnOLEGiveFeedback(DropEffectsFromActions(action), useDefaultCursors);
    return useDefaultCursors;
}

// --- Item drag --------------------------------------------------------------------------------------

TLvOLEDragManager::TLvOLEDragManager(QtLvListview *owner) : TLvHeaderDragManager(owner) {}

void TLvOLEDragManager::StoreEnabled(bool v) { TCustomLvDragManagerBase::StoreEnabled(v); }

// When drags are disabled, this returns false and leaves dragItem_ as it was. Otherwise the
// pressed item becomes dragItem_ only if the button is in MouseButton()'s set and the point,
// mapped to view coordinates, hits the item itself; any other press clears dragItem_.
bool TLvOLEDragManager::AcceptDrag(TLvItem *item, QPoint windowPoint, TCommonMouseButton button)
{
    if (!Enabled())
        return false;
    if (item && (MouseButton() & TLvSelectionManager::ButtonBit(button)) &&
        item->View()->PointHitsItem(item, owner_->Scrollbars().MapWindowToView(windowPoint), false)) {
        dragItem_ = item;
        return true;
    }
    dragItem_ = nullptr;
    return false;
}

// A toolkit drag type (edtVCL) never reaches RunDrag. It goes through PrepareToolkitDrag, which
// starts a drag only in automatic drag mode.
void TLvOLEDragManager::DoBeginDrag(QPoint point, TCommonKeyStates keys)
{
    if (!Enabled())
        return;
    if (dragType_ == TLvDragType::edtVCL) {
        PrepareToolkitDrag();
        return;
    }
    RunDrag(point, keys);
}

void TLvOLEDragManager::PrepareToolkitDrag()
{
    // The drag item becomes the focused item, not the pressed one, and is recorded even when the
    // mode is not automatic.
    dragItem_ = owner_->Selection().FocusedItem();
    if (dragMode_ != TDragMode::dmAutomatic)
        return;
    // data lives on this frame through the modal DoDragDrop. The record names this control and the
    // item, so ToolkitDragSource can find the control on the receiving side.
    try {
        QMimeData data;
        data.setData(LvToolkitDragFormat, DragRecord(owner_, dragItem_));
        owner_->DoDragDrop(&data, Qt::MoveAction, QImage(), QPoint());
    } catch (...) {
        // A failed toolkit drag leaves the control as if no drag had started.
    }
    // The modal drag ate the button's release: the toolkit drag ends here.
    owner_->ClearMouseStates();
}

void TLvOLEDragManager::DoDragStartNotify(QMimeData *data, TCommonDropEffects &effects, bool &allow)
{
    if (owner_->OnOLEDragStart)
        owner_->OnOLEDragStart(data, effects, allow);
}

void TLvOLEDragManager::DoDragEndNotify(QMimeData *data, TCommonOLEDragResult result, TCommonDropEffects effects,
                                        TCommonKeyStates keys)
{
    if (owner_->OnOLEDragEnd)
        owner_->OnOLEDragEnd(data, result, effects, keys);
}

// Gives OnGetDragImage the chance to fill the image and hot spot. handled keeps its passed value
// unless the handler sets it.
void TLvOLEDragManager::DoGetDragImage(QImage &image, QPoint start, QPoint &hotSpot, LvColor &transparent,
                                       bool &handled)
{
    if (owner_->OnGetDragImage)
        owner_->OnGetDragImage(image, start, hotSpot, transparent, handled);
}

// Fills image with the part of the control centred on start. Example: a 100×60 image with start
// (30, 20) gives r = (-20, -10, 80, 50) and a hot spot of (50, 30), shifted by the negative left
// and top to (30, 20). After r is clipped to the client rectangle, the hot spot still lies on
// start.
void TLvOLEDragManager::DefaultDragImage(QImage &image, QPoint start, QPoint &hotSpot, LvColor &transparent,
                                         bool &handled)
{
    // With a null image there is nothing to fill, and handled stays as passed.
    if (image.isNull())
        return;
    transparent = owner_->Color();
    const int w = image.width(), h = image.height();
    LvRect r(start.x() - w / 2, start.y() - h / 2, start.x() + w / 2, start.y() + h / 2);
    hotSpot = QPoint(r.Width() / 2, r.Height() / 2);
    if (r.left < 0)
        hotSpot.rx() += r.left;
    if (r.top < 0)
        hotSpot.ry() += r.top;
    r = r.Intersected(owner_->ClientRect());
    // The whole client area is painted into a scratch image, background first and then PaintRect
    // for r. Each side is at least 1 because a zero size would give a null image.
    QImage control(std::max(1, owner_->ClientWidth()), std::max(1, owner_->ClientHeight()), QImage::Format_ARGB32);
    control.fill(ResolveColor(owner_->Color()));
    {
        QPainter p(&control);
        owner_->PaintRect(p, r, true);
    }
    QPainter p(&image);
    // Source composition copies the control's pixels, alpha included, instead of blending them
    // over what the image held.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), control, r.ToQRect());
    handled = true;
}

// Only records that a drag is over the control; the effect stays as the caller chose it.
void TLvOLEDragManager::DoDragEnter(const QMimeData *, TCommonDropEffect &, TCommonKeyStates, QPoint)
{
    dragTarget_ = true;
}

// The bottom auto-scroll zone is the last AutoScrollMargin() pixels of the client height.
bool TLvOLEDragManager::InBottomZone(QPoint p) const { return p.y() > owner_->ClientHeight() - AutoScrollMargin(); }

// The top zone is measured from below the header. Example: with a 20-pixel header and a margin of
// 10, any y under 30 is in the top zone.
bool TLvOLEDragManager::InTopZone(QPoint p) const
{
    return p.y() - owner_->Header().RuntimeHeight() < AutoScrollMargin();
}

// Clears every pointer the drag keeps to object, including the insert mark's target and drop
// position, so that none of them names it afterwards.
void TLvOLEDragManager::ForgetObject(TLvCollectionItem *object)
{
    TLvHeaderDragManager::ForgetObject(object);
    if (dragItem_ == object)
        dragItem_ = nullptr;
    if (dropTarget_ == object)
        dropTarget_ = nullptr;
    if (insertMark_.Target() == object) {
        insertMark_.SetTarget(nullptr);
        insertMark_.SetDropPosition(0);
    }
}

// r is in view (document) coordinates and is mapped to the window before it is invalidated.
void TLvOLEDragManager::RepaintDocRect(const LvRect &r)
{
    const LvRect window = owner_->Scrollbars().MapViewRectToWindow(r);
    owner_->InvalidateWindow(&window, true);
}

// Only an item target has a highlight to undo; a group target is simply forgotten.
void TLvOLEDragManager::ClearDropTarget()
{
    if (auto *item = dynamic_cast<TLvItem *>(dropTarget_)) {
        item->SetDropHilighted(false);
        item->Invalidate(true);
    }
    dropTarget_ = nullptr;
}

// The old rectangle is repainted before it is cleared, because once SetDisplayRect({}) runs the
// area to erase is no longer known.
void TLvOLEDragManager::HideInsertMark()
{
    insertMark_.SetVisible(false);
    if (!insertMark_.DisplayRect().IsEmpty())
        RepaintDocRect(insertMark_.DisplayRect());
    insertMark_.SetTarget(nullptr);
    insertMark_.SetDropPosition(0);
    insertMark_.SetDisplayRect({});
}

void TLvOLEDragManager::DoDragMove(QPoint point, TCommonDropEffect &effect, TCommonKeyStates)
{
    // Nothing may drop on the header, and the target and mark are left exactly as they were.
    if (owner_->IsHeaderPoint(point, true)) {
        effect = TCommonDropEffect::cdeNone;
        return;
    }
    const QPoint doc = owner_->Scrollbars().MapWindowToView(point);
    TLvItemHitTestInfoSet hit = 0;
    // An item becomes the highlighted target only when the point hits the item itself and no
    // insert mark is showing. Moving within the same target changes nothing.
    TLvItem *item = owner_->ItemAt(point, nullptr, hit);
    if (item) {
        if (!item->View()->PointHitsItem(item, doc, false) || insertMark_.Visible()) {
            ClearDropTarget();
        } else if (item != dropTarget_) {
            ClearDropTarget();
            dropTarget_ = item;
            if (hilightDropTarget_)
                item->SetDropHilighted(true);
            item->Invalidate(true);
            insertMark_.SetTarget(item);
        }
    } else {
        // Away from items, a group's header band is a target. Drop position 3 marks it, and a mark
        // still on an item is hidden first.
        ClearDropTarget();
        TLvGroupHitTestInfoSet groupHit = 0;
        TLvGroup *group = owner_->GroupAt(point, groupHit);
        if (group && (groupHit & egtOnHeader)) {
            dropTarget_ = group;
            if (dynamic_cast<TLvItem *>(insertMark_.Target()))
                HideInsertMark();
            insertMark_.SetDropPosition(3);
            insertMark_.SetTarget(group);
        }
    }
    // From here on the insert mark is placed, and only over an item.
    if (!insertMark_.Enabled() || !item)
        return;
    insertMark_.SetTarget(item);
    TLvInsertMarkerDir direction = InsertMarkDirection(owner_->View());
    // A vertical mark gets a range of a quarter of the item's width, clamped to 0..255 to fit the
    // byte; a horizontal mark gets 2. Example: a 120-pixel-wide item gives 30.
    // OnInsertMarkPosition may change both the direction and the range.
    const int quarter = item->DisplayRect().Width() / 4;
    std::uint8_t range = direction == TLvInsertMarkerDir::dmdVert ? std::uint8_t(std::clamp(quarter, 0, 255)) : 2;
    if (owner_->OnInsertMarkPosition)
        owner_->OnInsertMarkPosition(direction, range);
    LvRect bar;
    // Place fills bar and returns the drop position. A zero result keeps the previous position.
    const int position = TLvInsertMark::Place(item->DisplayRect(), doc, direction, range, insertMark_.Width(),
                                              insertMark_.CenterMark(), bar);
    if (position)
        insertMark_.SetDropPosition(position);
    insertMark_.SetDirection(direction);
    // The mark is hidden while its rectangle changes, and the old bar is repainted only when it
    // differs from the new one.
    insertMark_.SetVisible(false);
    const LvRect old = insertMark_.DisplayRect();
    if (!old.IsEmpty() && old != bar)
        RepaintDocRect(old);
    insertMark_.SetDisplayRect(bar);
    if (!bar.IsEmpty()) {
        insertMark_.SetVisible(true);
        RepaintDocRect(bar);
        ClearDropTarget(); // the mark takes the place of the highlight
    }
}

// The move to the mark runs first, while the mark's target and position still stand; the base
// class's Drop follows.
void TLvOLEDragManager::Drop(QPoint point, TCommonKeyStates keys, TCommonDropEffect &effect)
{
    MoveToInsertMark();
    TCustomLvDragManagerBase::Drop(point, keys, effect);
}

void TLvOLEDragManager::MoveToInsertMark()
{
    TLvCollectionItem *target = insertMark_.Target();
    const int position = insertMark_.DropPosition();
    // Nothing moves without AutoMove, a target and a non-zero position.
    if (!insertMark_.AutoMove() || !target || !position)
        return;
    // Items move only where the user sees the mark (or onto a group's header).
    if (position != 3 && !insertMark_.Visible())
        return;
    // The selected items are collected in group and item order before anything moves, because each
    // move shifts the indexes these loops walk.
    std::vector<TLvItem *> moved;
    TLvGroups &groups = owner_->Groups();
    for (int g = 0; g < groups.Count(); ++g)
        for (int i = 0; i < groups[g]->Items().Count(); ++i)
            if (TLvItem *item = groups[g]->Items()[i]; item->Selected())
                moved.push_back(item);
    if (moved.empty())
        return;
    {
        // The selection is cleared and every item is moved inside one update bracket.
        LvUpdateBracket update(*owner_);
        owner_->Selection().ClearAll();
        // Onto a group's header, each item is taken into that group with index -1, in collection
        // order.
        if (auto *group = dynamic_cast<TLvGroup *>(target)) {
            for (TLvItem *item : moved)
                group->Items().TakeItem(item, -1);
        } else {
            auto *at = static_cast<TLvItem *>(target);
            for (TLvItem *item : moved) {
                if (item == at)
                    continue;
                TLvItems *list = at->Items();
                // Taking an item from before the target in the same list shifts the target down by
                // one, so one is subtracted, and position 2 adds one to place the item behind the
                // target. Example: moving item 1 in front of item 4 inserts it at 3, where item 4
                // then is.
                if (list == item->Items() && item->Index() < at->Index()) {
                    list->TakeItem(item, at->Index() - 1 + (position == 2 ? 1 : 0));
                } else {
                    list->TakeItem(item, at->Index() + (position == 2 ? 1 : 0));
                }
                if (position == 2)
                    at = item; // a run keeps its order behind the first target
            }
        }
        owner_->StructureChanged(elvsItemStructureChanged, owner_->OnItemStructureChange);
    }
    // The items are reselected in a second bracket because the first one cleared the selection.
    // Without ReSelectAfterMove the moved items stay unselected.
    if (insertMark_.ReSelectAfterMove()) {
        LvUpdateBracket update(*owner_);
        for (TLvItem *item : moved)
            item->SetSelected(true);
    }
}

// Unlike DoDragEnd, a drop also forgets the drag item.
void TLvOLEDragManager::DoDrop(QPoint, TCommonKeyStates, TCommonDropEffect &)
{
    ForgetDragItem();
    ClearDropTarget();
    HideInsertMark();
    dragTarget_ = false;
}

void TLvOLEDragManager::DoDragEnd(QPoint, TCommonKeyStates)
{
    ClearDropTarget();
    HideInsertMark();
    dragTarget_ = false;
}

// Draws an I-beam in bands of n pixels, where n is a third of the bar's width for a vertical mark:
// a stem in the middle third at full height, a cap n lines deep at the top and n+1 at the bottom.
// Example: a 9-pixel-wide bar gives n = 3 and stem columns left+3 to left+5. The horizontal case
// is the same turned sideways.
void TLvOLEDragManager::PaintInsertMark(QPainter &painter)
{
    const LvRect r = insertMark_.DisplayRect();
    if (!insertMark_.Enabled() || !insertMark_.Visible() || r.IsEmpty())
        return;
    painter.save();
    painter.setPen(QPen(ResolveColor(insertMark_.Color()), 1));
    if (insertMark_.Direction() == TLvInsertMarkerDir::dmdVert) {
        const int n = r.Width() / 3;
        for (int i = 0; i < n; ++i)
            painter.drawLine(r.left + n + i, r.top, r.left + n + i, r.bottom - 1);
        for (int i = 0; i < n; ++i)
            painter.drawLine(r.left, r.top + i, r.right - 1, r.top + i);
        for (int i = 0; i <= n; ++i)
            painter.drawLine(r.left, r.bottom - 1 - i, r.right - 1, r.bottom - 1 - i);
    } else {
        const int n = r.Height() / 3;
        for (int i = 0; i < n; ++i)
            painter.drawLine(r.left, r.top + n + i, r.right - 1, r.top + n + i);
        for (int i = 0; i < n; ++i)
            painter.drawLine(r.left + i, r.top, r.left + i, r.bottom - 1);
        for (int i = 0; i <= n; ++i)
            painter.drawLine(r.right - 1 - i, r.top, r.right - 1 - i, r.bottom - 1);
    }
    painter.restore();
}

// --- The control's machinery ------------------------------------------------------------------------

QtLvDragDrop::QtLvDragDrop(QtLvListview *owner)
    : owner_(owner), items_(std::make_unique<TLvOLEDragManager>(owner)),
      columns_(std::make_unique<TLvHeaderDragManager>(owner))
{
}

QtLvDragDrop::~QtLvDragDrop() = default;

TCommonKeyStates QtLvDragDrop::KeyStates(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    return QtLvListview::KeyStates(mods, buttons);
}

// The viewport takes drops while the item drag is enabled, or while the column drag is enabled and
// of the OLE type. elvsDropTargetRegistered mirrors that choice.
void QtLvDragDrop::UpdateRegistration()
{
    const bool wanted = items_->Enabled() || (columns_->Enabled() && columns_->DragType() == TLvDragType::edtOLE);
    owner_->viewport()->setAcceptDrops(wanted);
    if (wanted)
        owner_->Include(elvsDropTargetRegistered);
    else
        owner_->Exclude(elvsDropTargetRegistered);
}

// The four drag events are consumed here, with each handler run under Protege. Every other event
// is left to the caller.
bool QtLvDragDrop::ViewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter: Protege([&] { DragEnter(static_cast<QDragEnterEvent *>(event)); }); return true;
    case QEvent::DragMove: Protege([&] { DragOver(static_cast<QDragMoveEvent *>(event)); }); return true;
    case QEvent::DragLeave: Protege([&] { DragLeave(); }); return true;
    case QEvent::Drop: Protege([&] { Drop(static_cast<QDropEvent *>(event)); }); return true;
    default: return false;
    }
}

namespace {

// Accepts a drag event with an effect, or refuses it when the effect has no action.
void Answer(QDropEvent *e, TCommonDropEffect effect)
{
    // An effect with no action sets IgnoreAction and ignores the event, so Qt treats this point as
    // refusing the drop.
    const Qt::DropAction action = DropEffectToAction(effect);
    if (action == Qt::IgnoreAction) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
    } else {
        e->setDropAction(action);
        e->accept();
    }
}

// The control that started a toolkit drag, when it is a list of this program that still exists.
QtLvListview *ToolkitDragSource(const QMimeData *data)
{
    // The record carries the source control's address as a number. It is compared with each live
    // widget's address instead of being cast back, so an address that names no live list view
    // gives null.
    quintptr control = 0, object = 0;
    if (!ReadDragRecord(data->data(LvToolkitDragFormat), control, object))
        return nullptr;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets)
        if (auto *list = dynamic_cast<QtLvListview *>(widget); list && reinterpret_cast<quintptr>(list) == control)
            return list;
    return nullptr;
}

} // namespace

// The point is kept for a later leave. With no OnDragOver handler, a toolkit drag is accepted.
bool QtLvDragDrop::ToolkitDragOver(QPoint point, TDragState state)
{
    toolkitPoint_ = point;
    bool accept = true;
    if (owner_->OnDragOver)
        owner_->OnDragOver(toolkitSource_, point.x(), point.y(), state, accept);
    return accept;
}

void QtLvDragDrop::DragEnter(QDragEnterEvent *e)
{
    const QPoint point = e->position().toPoint();
    const QMimeData *data = e->mimeData();
    // toolkit_ holds for the whole drag and tells DragOver, DragLeave and Drop which events to
    // fire.
    toolkit_ = data && data->hasFormat(LvToolkitDragFormat);
    if (toolkit_) {
        // A toolkit drag of items: the item drag follows it without the OLE events, and the toolkit's
        // OnDragOver decides whether it may drop here.
        chosen_ = items_->Enabled() ? items_.get() : nullptr;
        if (!chosen_) {
            e->ignore();
            return;
        }
        // toolkitSource_ is null when the record names no live list view, and OnDragOver then
        // receives null as the source.
        toolkitSource_ = ToolkitDragSource(data);
        TCommonDropEffect effect = TCommonDropEffect::cdeMove;
        // For a toolkit drag the item manager gets no data and no keys, and the effect is move.
        chosen_->DragEnter(nullptr, effect, 0, point);
        toolkitAccepted_ = ToolkitDragOver(point, TDragState::dsDragEnter);
        // When Answer refuses, the accept that follows still lets moves arrive, while the
        // IgnoreAction it set marks this point as taking no drop.
        Answer(e, toolkitAccepted_ ? effect : TCommonDropEffect::cdeNone);
        e->accept(); // entered, so that the moves come
        return;
    }
    // The manager first: a column record goes to the column drag whatever the item drag's settings.
    TCommonDropEffect desired = TCommonDropEffect::cdeNone;
    TCustomLvDragManagerBase *manager = data && data->hasFormat(LvHeaderDragFormat)
                                            ? static_cast<TCustomLvDragManagerBase *>(columns_.get())
                                            : items_.get();
    if (!manager->Enabled()) {
        chosen_ = nullptr;
        e->ignore();
        return;
    }
    chosen_ = manager;
    const TCommonKeyStates keys = QtLvDragDrop::KeyStates(e->modifiers(), e->buttons());
    // available_ is kept from the enter for every later OnOLEDragOver and OnOLEDragDrop call.
    available_ = DropEffectsFromActions(e->possibleActions());
    // The wanted effect comes from the keys, and OnOLEDragEnter may change it before the manager
    // sees it. The handler receives the point in screen coordinates.
    desired = KeyStatesToDropEffect(keys);
    if (owner_->OnOLEDragEnter)
        owner_->OnOLEDragEnter(data, keys, owner_->viewport()->mapToGlobal(point), available_, desired);
    chosen_->DragEnter(data, desired, keys, point);
    // Entered, so that the moves come, whether or not this point takes a drop.
    e->setDropAction(DropEffectToAction(desired));
    e->accept();
}

void QtLvDragDrop::DragOver(QDragMoveEvent *e)
{
    // A refused enter leaves chosen_ null, so every move is refused too, as is every move after
    // the manager is disabled mid-drag.
    if (!chosen_ || !chosen_->Enabled()) {
        e->ignore();
        return;
    }
    const QPoint point = e->position().toPoint();
    const TCommonKeyStates keys = QtLvDragDrop::KeyStates(e->modifiers(), e->buttons());
    // A toolkit drag always moves and fires no OLE event.
    TCommonDropEffect desired = toolkit_ ? TCommonDropEffect::cdeMove : KeyStatesToDropEffect(keys);
    if (owner_->OnOLEDragOver && !toolkit_)
        owner_->OnOLEDragOver(keys, owner_->viewport()->mapToGlobal(point), available_, desired);
    chosen_->Drag(point, desired, keys);
    // For a toolkit drag, OnDragOver's latest answer is kept in toolkitAccepted_ for the drop, and
    // a refusal turns the effect to none.
    if (toolkit_ && !(toolkitAccepted_ = ToolkitDragOver(point, TDragState::dsDragMove)))
        desired = TCommonDropEffect::cdeNone;
    Answer(e, desired);
}

void QtLvDragDrop::DragLeave()
{
    if (owner_->OnOLEDragLeave && !toolkit_)
        owner_->OnOLEDragLeave();
    // chosen_ is cleared as it is read, so a leave after a drop or a refused enter ends nothing.
    if (TCustomLvDragManagerBase *manager = std::exchange(chosen_, nullptr)) {
        manager->DragEnd(QPoint(0, 0), 0);
        if (toolkit_)
            ToolkitDragOver(toolkitPoint_, TDragState::dsDragLeave);
    }
}

void QtLvDragDrop::Drop(QDropEvent *e)
{
    // chosen_ is taken the same way, so a drop ends this drag's state once.
    TCustomLvDragManagerBase *manager = std::exchange(chosen_, nullptr);
    if (!manager) {
        e->ignore();
        return;
    }
    const QPoint point = e->position().toPoint();
    const TCommonKeyStates keys = QtLvDragDrop::KeyStates(e->modifiers(), e->buttons());
    // A toolkit drop always moves. Other drops take the effect from the keys, and OnOLEDragDrop
    // may change it.
    TCommonDropEffect desired = toolkit_ ? TCommonDropEffect::cdeMove : KeyStatesToDropEffect(keys);
    bool handled = false;
    if (toolkit_) {
        // A toolkit drag drops only where OnDragOver took it last; its OnDragDrop comes before the move.
        if (!toolkitAccepted_) {
            manager->DragEnd(point, keys);
            e->ignore();
            return;
        }
        if (owner_->OnDragDrop)
            owner_->OnDragDrop(toolkitSource_, point.x(), point.y());
    } else if (owner_->OnOLEDragDrop) {
        owner_->OnOLEDragDrop(e->mimeData(), keys, owner_->viewport()->mapToGlobal(point), available_, desired, handled);
    }
    if (handled)
        manager->DragEnd(point, keys); // the handler dropped: the drag over the control still ends
    else
        manager->Drop(point, keys, desired);
    // The source learns the final effect, which the handler or the manager's Drop may have
    // changed.
    Answer(e, desired);
}

// Runs on mouse moves while a press waits to become a drag. Nothing happens until the pointer
// crosses the drag threshold around pressPoint_.
void QtLvDragDrop::PendingMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    if (!DragThresholdCrossed(owner_->pressPoint_, pos))
        return;
    const TCommonKeyStates keys = QtLvDragDrop::KeyStates(mods, buttons);
    TLvItemHitTestInfoSet hit = 0;
    TLvItem *item = owner_->ItemAt(pos, nullptr, hit);
    // A press away from any item clears the selection and, when drag selection is on, becomes a
    // pending drag rectangle (elvsDragRectPending) instead of a drag.
    if (!item) {
        owner_->Selection().ClearAll();
        owner_->Exclude(elvsDragPending);
        if (owner_->Selection().EnableDragSelect())
            owner_->Include(elvsDragRectPending);
        return;
    }
    // With Control held, the pressed item is added to the selection and focused, so it is among
    // the selected items a drop can move.
    if (keys & cksControl) {
        item->SetSelected(true);
        owner_->Selection().SetFocusedItem(item);
    }
    // The toolkit path returns before the synthetic release below, because PrepareToolkitDrag
    // clears the mouse states itself.
    const bool toolkit = items_->DragType() == TLvDragType::edtVCL;
    owner_->Exclude(elvsDragPending);
    owner_->Include(elvsDragging | (toolkit ? elvsToolkitDragging : 0u));
    owner_->EditManager().StopAutoEdit(); // the press that began the drag edits nothing
    if (toolkit) {
        items_->BeginDrag(pos, keys);
        return;
    }
    // The modal drag ate the button's release: the control gets it afterwards, also when the drag fails.
    const Qt::MouseButton button = buttons & Qt::LeftButton    ? Qt::LeftButton
                                   : buttons & Qt::RightButton ? Qt::RightButton
                                                               : Qt::MiddleButton;
    // The viewport is guarded because the control can be destroyed during the modal drag, and then
    // no release is sent. The button reported is the left one when held, else the right, else the
    // middle.
    QPointer<QWidget> viewport = owner_->viewport();
    LvFinally release([&] {
        if (!viewport)
            return;
        if (button == Qt::RightButton)
            owner_->Include(elvsNoContextMenu);
        // pos is in viewport coordinates, and the release is sent at once with no buttons still
        // held.
        QMouseEvent e(QEvent::MouseButtonRelease, pos, viewport->mapToGlobal(pos), button, Qt::NoButton, mods);
        QCoreApplication::sendEvent(viewport, &e);
    });
    // LvFinally sends the release when this function leaves, whether BeginDrag returns or throws.
    items_->BeginDrag(pos, keys);
}

} // namespace gdvorn::lv
