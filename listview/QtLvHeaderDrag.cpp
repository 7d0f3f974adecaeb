// The header's column drag: the drag of a column button along the header, its record, its picture and
// the drop that gives the column its new position.

#include "listview/LvDataObject.h"
#include "listview/QtLvDragDrop.h"
#include "listview/QtLvListview.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

namespace gdvorn::lv {

TLvHeaderDragManager::TLvHeaderDragManager(QtLvListview *owner) : TCustomLvDragManagerBase(owner), owner_(owner)
{
    // The default handler calls DefaultDragImage virtually, so in the item drag it paints the item
    // drag's picture; a handler given through SetOnGetDragImage replaces this default, not adds to
    // it.
    onGetDragImage_ = [this](QImage &image, QPoint start, QPoint &hotSpot, LvColor &transparent, bool &handled) {
        DefaultDragImage(image, start, hotSpot, transparent, handled);
    };
    // The cursor lives on the control, so making a manager overwrites whatever DragCursor the
    // control had before.
    SetDragCursor(-12);
}

int TLvHeaderDragManager::DragCursor() const { return owner_->DragCursor(); }

void TLvHeaderDragManager::SetDragCursor(int v) { owner_->SetDragCursor(v); }

// Enabled and StoreEnabled both go to the header's Draggable, so the manager's on state and the
// header's setting are one value.
bool TLvHeaderDragManager::Enabled() const { return owner_->Header().Draggable(); }

void TLvHeaderDragManager::StoreEnabled(bool v) { owner_->Header().SetDraggable(v); }

void TLvHeaderDragManager::SetDragType(TLvDragType v)
{
    // The type is stored before the control hears of the change, so whatever DragEnabledChanged
    // recomputes reads the new type.
    dragType_ = v;
    owner_->DragEnabledChanged();
}

void TLvHeaderDragManager::StartColumnDrag(TLvColumn *column, QPoint headerPoint)
{
    dragColumn_ = column;
    // BeginDrag runs the whole modal drag, so the column is remembered only while it lasts;
    // LvFinally clears it on every exit, a throw included.
    LvFinally forget([this] { dragColumn_ = nullptr; });
    QPoint window = headerPoint;
    // Header coordinates become window coordinates by removing the horizontal scroll: header x 350
    // with offset 100 gives window x 250.
    if (owner_->HeaderScrollsWithView())
        window.rx() -= owner_->Scrollbars().OffsetX();
    BeginDrag(window, QtLvDragDrop::KeyStates(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons()));
}

void TLvHeaderDragManager::DoBeginDrag(QPoint point, TCommonKeyStates keys)
{
    // An off header or edtVCL starts no drag at all.
    if (!Enabled() || dragType_ == TLvDragType::edtVCL)
        return;
    RunDrag(point, keys);
}

void TLvHeaderDragManager::RunDrag(QPoint point, TCommonKeyStates keys)
{
    try {
        QMimeData *data = nullptr;
        // Only a manager that owns its data object (the item drag) asks the application; the
        // column drag always makes its own. `made` frees a made object when RunDrag returns, an
        // application's object is not freed here.
        if (OwnsDataObject() && owner_->OnOLEGetDataObject)
            owner_->OnOLEGetDataObject(data);
        std::unique_ptr<QMimeData> made;
        if (!data) {
            made = NewDragDataObject(owner_);
            data = made.get();
        }
        TCommonDropEffects effects = DropEffectBit(TCommonDropEffect::cdeNone);
        bool allow = false;
        // The drag goes on only when the start notification sets allow; the effects it leaves are
        // the only ones offered to the drag.
        DoDragStartNotify(data, effects, allow);
        if (!allow)
            return;
        QImage picture;
        QPoint hotSpot;
        const std::shared_ptr<TCommonDataObject> object = LvMimeData::DataObjectOf(data);
        if (enableDragImage_ && object) {
            const QSize size = DragImageSize();
            // An empty size (no drag column) is clamped to a 1×1 image so painting still has a
            // target.
            QImage image(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            LvColor transparent(LvColor::clWindow);
            bool handled = false;
            DoGetDragImage(image, point, hotSpot, transparent, handled);
            if (!handled && onGetDragImage_)
                onGetDragImage_(image, point, hotSpot, transparent, handled);
            // Only pixels exactly equal to the opaque key become 0: with a white key, 0xFFFFFFFF
            // turns fully transparent, 0xFFFFFFFE stays.
            if (handled && object->AssignDragImage(image, hotSpot, transparent)) {
                // The transparent colour shows what lies under the drag.
                const QRgb key = ResolveColor(transparent).rgb();
                for (int y = 0; y < image.height(); ++y) {
                    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                    for (int x = 0; x < image.width(); ++x)
                        if (line[x] == key)
                            line[x] = 0;
                }
                picture = image;
            }
        }
        const Qt::DropAction action = owner_->DoDragDrop(data, DropEffectsToActions(effects), picture, hotSpot);
        // Any action but IgnoreAction counts as a drop; the end notification gets the action
        // actually taken but the key states from the start.
        const TCommonOLEDragResult result =
            action == Qt::IgnoreAction ? TCommonOLEDragResult::cdrCancel : TCommonOLEDragResult::cdrDrop;
        DoDragEndNotify(data, result, DropEffectsFromActions(action), keys);
        TLvDataObjectManager::Unbind(data);
    } catch (...) {
        // A failed drag leaves the control as if no drag had started.
        owner_->Exclude(elvsDragPending | elvsDragging | elvsToolkitDragging | elvsDragRectPending |
                        elvsDragRect);
        owner_->Header().EndMouseOperation();
    }
}

void TLvHeaderDragManager::DoDragStartNotify(QMimeData *data, TCommonDropEffects &effects, bool &allow)
{
    // Only a move is offered, and the record names this control and the dragged column so
    // DoDragEnter can recognise it.
    allow = Enabled();
    effects = DropEffectBit(TCommonDropEffect::cdeMove);
    data->setData(LvHeaderDragFormat, DragRecord(owner_, dragColumn_));
}

void TLvHeaderDragManager::DoDragEndNotify(QMimeData *, TCommonOLEDragResult, TCommonDropEffects, TCommonKeyStates)
{
    owner_->Header().EndMouseOperation();
}

void TLvHeaderDragManager::DoDragEnter(const QMimeData *data, TCommonDropEffect &effect, TCommonKeyStates, QPoint)
{
    // Each enter starts refused; the drop is allowed only when the record reads back and names
    // this control and the column still being dragged here.
    allowDrop_ = false;
    effect = TCommonDropEffect::cdeNone;
    quintptr control = 0, column = 0;
    if (data && data->hasFormat(LvHeaderDragFormat) && ReadDragRecord(data->data(LvHeaderDragFormat), control, column))
        allowDrop_ = dragColumn_ && control == reinterpret_cast<quintptr>(owner_) &&
                     column == reinterpret_cast<quintptr>(dragColumn_);
}

void TLvHeaderDragManager::ForgetObject(TLvCollectionItem *object)
{
    if (targetColumn_ == object)
        targetColumn_ = nullptr;
    // Losing the dragged column also refuses the drop, so later moves and the drop do nothing.
    if (dragColumn_ == object) {
        dragColumn_ = nullptr;
        allowDrop_ = false;
    }
}

void TLvHeaderDragManager::SetTargetColumn(TLvColumn *column)
{
    // The same column repaints nothing; otherwise the old target loses its mark before the new one
    // gets it.
    if (column == targetColumn_)
        return;
    if (targetColumn_) {
        targetColumn_->SetColumnDropTarget(false);
        targetColumn_->Invalidate(true);
    }
    targetColumn_ = column;
    if (targetColumn_) {
        targetColumn_->SetColumnDropTarget(true);
        targetColumn_->Invalidate(true);
    }
}

void TLvHeaderDragManager::DoDragMove(QPoint point, TCommonDropEffect &effect, TCommonKeyStates)
{
    effect = TCommonDropEffect::cdeNone;
    if (!allowDrop_) {
        targetColumn_ = nullptr;
        return;
    }
    // Only points in the header band can target a column; the scroll offset is added back, undoing
    // the conversion made at the start.
    if (point.y() < owner_->Header().RuntimeHeight()) {
        effect = TCommonDropEffect::cdeMove;
        QPoint p = point;
        if (owner_->HeaderScrollsWithView())
            p.rx() += owner_->Scrollbars().OffsetX();
        SetTargetColumn(owner_->Header().ColumnAt(p));
    } else {
        SetTargetColumn(nullptr);
    }
}

void TLvHeaderDragManager::DoDrop(QPoint point, TCommonKeyStates keys, TCommonDropEffect &)
{
    // The dragged column takes the target's position and the groups are rebuilt; the end then
    // clears the target mark whether or not anything moved.
    if (targetColumn_ && dragColumn_) {
        dragColumn_->SetPosition(targetColumn_->Position());
        owner_->Groups().Rebuild(true);
        owner_->Invalidate();
    }
    DoDragEnd(point, keys);
}

void TLvHeaderDragManager::DoDragEnd(QPoint, TCommonKeyStates)
{
    SetTargetColumn(nullptr);
    allowDrop_ = false;
}

bool TLvHeaderDragManager::InLeftZone(QPoint p) const
{
    // Only report view scrolls sideways: with margin 15, x below 15 is the left zone and, on a
    // 400-wide client, x above 385 the right.
    return p.x() < AutoScrollMargin() && owner_->View() == TLvListStyle::elsReport;
}

bool TLvHeaderDragManager::InRightZone(QPoint p) const
{
    return p.x() > owner_->ClientWidth() - AutoScrollMargin() && owner_->View() == TLvListStyle::elsReport;
}

QSize TLvHeaderDragManager::DragImageSize() const
{
    // Column width by header height; empty when no column is dragged.
    return dragColumn_ ? QSize(dragColumn_->Width(), owner_->Header().Height()) : QSize();
}

void TLvHeaderDragManager::DefaultDragImage(QImage &image, QPoint start, QPoint &hotSpot, LvColor &transparent,
                                            bool &handled)
{
    if (!dragColumn_ || image.isNull())
        return;
    TLvHeader &header = owner_->Header();
    transparent = owner_->Color();
    image.fill(ResolveColor(header.Color()));
    // Example: a column at document x 300 with scroll 100 sits at window x 200, so a start at
    // (230, 10) gives hot spot (30, 10).
    const int scroll = owner_->HeaderScrollsWithView() ? owner_->Scrollbars().OffsetX() : 0;
    const LvRect column = dragColumn_->DisplayRect();
    const LvRect onWindow = column.Translated(-scroll, 0);
    hotSpot = start - QPoint(onWindow.left, onWindow.top);
    if (onWindow.left < 0)
        hotSpot.setX(start.x());
    if (onWindow.top < 0)
        hotSpot.ry() += onWindow.top;
    // The visible part is the column clipped to the client rectangle moved into document
    // coordinates; the painter shifts it so its left edge lands at image x 0.
    const LvRect visible = column.Intersected(owner_->ClientRect().Translated(scroll, 0));
    if (!visible.IsEmpty()) {
        QPainter p(&image);
        p.translate(-visible.left, 0);
        LvCanvas canvas;
        canvas.painter = &p;
        canvas.font = header.Font();
        header.Paint(canvas, visible);
    }
    // Handled is set even when nothing visible was painted, so the header-coloured fill alone
    // becomes the picture.
    handled = true;
}

} // namespace gdvorn::lv
