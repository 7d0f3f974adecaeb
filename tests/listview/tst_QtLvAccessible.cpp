// What a screen reader gets from the list view through Qt's accessibility: the tree of groups, items,
// header and columns with roles and names, the states of items, groups, header and columns, rectangles
// on the screen after scrolling, the hit test, renaming an item, interfaces that go with their objects,
// and the events a reader hears when the keys move through the transmission window's list.

#include "listview/QtLvDragDrop.h"
#include "listview/QtLvListview.h"
#include "workflows/ufmTransmiteLista.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace gdvorn::lv;

namespace {

class EditableListview : public QtLvListview {
public:
    bool editing = false;
    bool ItemEditingEnabled() const override { return editing; }
};

// A report view 300 × 200 with a 25-pixel header of two columns and two groups: "Primeiro" with
// `first` items, "Segundo" with 2.
struct Fixture {
    std::unique_ptr<EditableListview> lv = std::make_unique<EditableListview>();

    explicit Fixture(int first = 3)
    {
        EditableListview &l = *lv;
        l.SetView(TLvListStyle::elsReport);
        l.SetThemed(false);
        l.Header().SetHeight(25);
        l.Header().SetVisible(true);
        for (const char *caption : {"Nome", "Valor"}) {
            TLvColumn *c = l.Header().Columns().Add();
            c->SetCaption(caption);
            c->SetWidth(120);
        }
        l.resize(300, 200);
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        l.BeginUpdate();
        const QStringList names{"Primeiro", "Segundo"};
        for (int g = 0; g < 2; ++g) {
            TLvGroup *group = l.Groups().Add();
            group->SetCaption(names[g]);
            for (int i = 0; i < (g == 0 ? first : 2); ++i)
                group->Items().Add()->SetCaption(QString("item %1.%2").arg(g).arg(i));
        }
        l.EndUpdate(true);
    }

    QAccessibleInterface *Root() const { return QAccessible::queryAccessibleInterface(lv.get()); }
    QAccessibleInterface *Group(int g) const { return Root()->child(g); }
    QAccessibleInterface *Item(int g, int i) const { return Group(g)->child(i); }
    QAccessibleInterface *Header() const { return Root()->child(Root()->childCount() - 1); }
    // The screen point at the middle of a document rectangle.
    QPoint Screen(const LvRect &doc) const
    {
        const LvRect w = lv->Scrollbars().MapViewRectToWindow(doc);
        return lv->viewport()->mapToGlobal(QPoint((w.left + w.right) / 2, (w.top + w.bottom) / 2));
    }
};

// What a reader received, as it would take it when it came.
struct Heard {
    QAccessible::Event type;
    QAccessibleInterface *iface;
    QString name;
    QAccessible::State changed; // of a state change
    QAccessible::State state;
};
std::vector<Heard> heard;

void Listen(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    Heard h{event->type(), iface, iface ? iface->text(QAccessible::Name) : QString(), {}, iface ? iface->state() : QAccessible::State()};
    if (event->type() == QAccessible::StateChanged)
        h.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    heard.push_back(h);
}

// A list that a reader listens to (offscreen no platform bridge ever comes on).
class ListenedListview : public QtLvListview {
protected:
    bool AccessibilityListened() const override { return true; }
    void SendAccessibilityEvent(QAccessibleEvent *event) override { Listen(event); }
};

// The transmission window's list with three files (recorded; sent, a rectification; its receipt invalid),
// beside an edit that can take the focus away.
struct TransmissionList {
    LvImageList images{16, 16};
    QWidget window;
    QtLvListview *lv = new ListenedListview;
    QLineEdit *elsewhere = new QLineEdit;

    TransmissionList()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(lv);
        layout->addWidget(elsewhere);
        for (const QString &text : gdvorn::TextosImagensTransmissao())
            images.Add(QImage(16, 16, QImage::Format_ARGB32_Premultiplied), text);
        gdvorn::ConfiguraListaTransmissao(*lv, &images);
        gdvorn::ListaTransmissaoComMarcas(*lv, true);
        gdvorn::MantemMarcaESelecao(*lv);
        window.resize(800, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (int i = 0; i < 3; ++i) {
            TLvItem *item = lv->Items().Add();
            // The first column shows the status image, the eighth the rectification's.
            const QStringList captions{"", QString("10%1").arg(i), QString("11.222.333/0001-4%1").arg(i), "0",
                                       "001", "1", "5", "", QString("Empresa %1").arg(i)};
            for (int c = 0; c < captions.size(); ++c)
                item->SetCaptions(c, captions[c]);
            item->SetImageIndex(i == 0 ? gdvorn::itGravada : i == 1 ? gdvorn::itTransmitida : gdvorn::itReciboInvalido);
        }
        lv->Items()[1]->SetImageIndexes(gdvorn::ctRetificadora, gdvorn::itRetificadora);
        lv->setFocus();
    }

    QAccessibleInterface *Row(int i) const { return QAccessible::queryAccessibleInterface(lv)->child(0)->child(i); }
    // The last event of a type, or nothing.
    static const Heard *Last(QAccessible::Event type)
    {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
};

} // namespace

class tst_QtLvAccessible : public QObject {
    Q_OBJECT

private slots:
    void tree()
    {
        Fixture f;
        QAccessibleInterface *root = f.Root();
        QVERIFY(root);
        QCOMPARE(int(root->role()), 33);
        QCOMPARE(root->text(QAccessible::Name), QString());
        QCOMPARE(root->childCount(), 3);

        QAccessibleInterface *header = root->child(2);
        QCOMPARE(header->text(QAccessible::Name), QString("LvHeader"));
        QCOMPARE(int(header->role()), 26);
        QCOMPARE(root->child(6), header); // every index past the groups is the header
        QCOMPARE(root->indexOfChild(header), 2);
        QCOMPARE(header->parent(), root);
        QCOMPARE(header->childCount(), 2);
        QCOMPARE(header->child(1)->text(QAccessible::Name), QString("Valor"));
        QCOMPARE(int(header->child(1)->role()), 27);
        QCOMPARE(header->child(1)->parent(), header);
        QCOMPARE(header->child(2), nullptr);

        QAccessibleInterface *group = root->child(1);
        QCOMPARE(int(group->role()), 20);
        // Without group bands a group's caption is nowhere on the screen: the group has no name to announce.
        QCOMPARE(group->text(QAccessible::Name), QString());
        QCOMPARE(group->parent(), root);
        QCOMPARE(group->childCount(), 2);
        QAccessibleInterface *item = group->child(1);
        QCOMPARE(int(item->role()), 34);
        QCOMPARE(item->text(QAccessible::Name), QString("Nome: item 1.1")); // its one value, by its column
        QCOMPARE(item->childCount(), 0);
        QCOMPARE(item->parent(), group);
        QCOMPARE(group->indexOfChild(item), 1);
        QCOMPARE(f.Item(1, 1), item); // made once, then found
        f.lv->SetShowGroupMargins(true);
        QCOMPARE(group->text(QAccessible::Name), QString("Segundo"));
        // Without a header shown an item is its caption.
        f.lv->Header().SetVisible(false);
        QCOMPARE(item->text(QAccessible::Name), QString("item 1.1"));
    }

    void itemStates()
    {
        Fixture f;
        TLvGroup *group = f.lv->Groups()[0];
        TLvItem *item = group->Items()[1];
        item->SetSelected(true);
        item->SetFocused(true);
        QAccessible::State s = f.Item(0, 1)->state();
        QVERIFY(s.selectable && s.multiSelectable && s.selected && s.focused && !s.invisible);
        QCOMPARE(f.Root()->focusChild(), f.Item(0, 1));

        group->SetExpanded(false);
        item->SetSelected(true);
        item->SetFocused(true);
        QVERIFY(item->Selected() && item->Focused());
        s = f.Item(0, 1)->state();
        QVERIFY(s.selectable && s.multiSelectable && s.selected && s.focused && s.invisible);
        s = f.Item(0, 0)->state();
        QVERIFY(s.selectable && !s.selected && !s.focused && s.invisible);
        s = f.Group(0)->state();
        QVERIFY(s.collapsed && !s.expanded && !s.invisible);
        s = f.Group(1)->state();
        QVERIFY(s.expanded && !s.collapsed);

        f.lv->Groups()[1]->Items()[0]->SetVisible(false);
        QVERIFY(f.Item(1, 0)->state().invisible);
        QVERIFY(!f.Item(1, 1)->state().invisible);

        // The item a press made ready for an item drag is hot-tracked, until the drag forgets it.
        TLvItem *dragged = f.lv->Groups()[1]->Items()[1];
        f.lv->DragManager().SetEnabled(true);
        const LvRect r = f.lv->Scrollbars().MapViewRectToWindow(dragged->DisplayRect());
        QVERIFY(f.lv->DragManager().AcceptDrag(dragged, QPoint(r.left + 10, (r.top + r.bottom) / 2),
                                               TCommonMouseButton::cmbLeft));
        QVERIFY(f.Item(1, 1)->state().hotTracked);
        QVERIFY(!f.Item(0, 1)->state().hotTracked);
        f.lv->DragManager().ForgetDragItem();
        QVERIFY(!f.Item(1, 1)->state().hotTracked);
    }

    void headerAndColumnStates()
    {
        Fixture f;
        QAccessibleInterface *column = f.Header()->child(0);
        QVERIFY(column->state().readOnly && !column->state().pressed && !column->state().invisible);
        f.lv->Header().Columns()[0]->SetPressed(true);
        QVERIFY(column->state().pressed);
        f.lv->Header().Columns()[0]->SetVisible(false);
        QVERIFY(column->state().invisible);
        QVERIFY(!f.Header()->state().invisible);
        f.lv->Header().SetVisible(false);
        QVERIFY(f.Header()->state().invisible);
    }

    void rectanglesOnTheScreen()
    {
        Fixture f(20);
        QAccessibleInterface *item = f.Item(0, 10);
        const QRect before = item->rect();
        const LvRect doc = f.lv->Groups()[0]->Items()[10]->DisplayRect();
        QCOMPARE(before.size(), QSize(doc.Width(), doc.Height()));
        QCOMPARE(before.topLeft(), f.lv->viewport()->mapToGlobal(QPoint(doc.left, doc.top + 25)));

        f.lv->Scrollbars().SetOffsetY(34);
        QCOMPARE(f.lv->Scrollbars().OffsetY(), 34);
        QCOMPARE(item->rect(), before.translated(0, -34));

        const QRect header = f.Header()->rect();
        QCOMPARE(header, QRect(f.lv->viewport()->mapToGlobal(QPoint(0, 0)), QSize(f.lv->viewport()->width(), 25)));
        QCOMPARE(f.Root()->rect(), QRect(f.lv->viewport()->mapToGlobal(QPoint(0, 0)), f.lv->viewport()->size()));
        // The second column, scrolled sideways with the view.
        f.lv->Scrollbars().SetOffsetX(0);
        const QRect column = f.Header()->child(1)->rect();
        QCOMPARE(column, QRect(f.lv->viewport()->mapToGlobal(QPoint(120, 0)), QSize(120, 25)));
    }

    void childAt()
    {
        Fixture f;
        QAccessibleInterface *root = f.Root();
        TLvItem *item = f.lv->Groups()[1]->Items()[0];
        // Over the caption the item answers; in the second column the view does not claim the point and
        // the group answers.
        LvRect doc = item->DisplayRect();
        doc.right = doc.left + 60;
        const QPoint onItem = f.Screen(doc);
        QCOMPARE(root->childAt(onItem.x(), onItem.y()), f.Item(1, 0));
        doc.left = 180;
        doc.right = 220;
        const QPoint besideItem = f.Screen(doc);
        QCOMPARE(root->childAt(besideItem.x(), besideItem.y()), f.Group(1));
        // A full-row list takes the whole row for the item, as a click does.
        f.lv->Selection().SetFullRowSelect(true);
        QCOMPARE(root->childAt(besideItem.x(), besideItem.y()), f.Item(1, 0));
        f.lv->Selection().SetFullRowSelect(false);

        const QPoint onHeader = f.lv->viewport()->mapToGlobal(QPoint(130, 10));
        QCOMPARE(root->childAt(onHeader.x(), onHeader.y()), f.Header());
        QCOMPARE(f.Header()->childAt(onHeader.x(), onHeader.y()), f.Header()->child(1));
        const QPoint pastColumns = f.lv->viewport()->mapToGlobal(QPoint(260, 10));
        QCOMPARE(f.Header()->childAt(pastColumns.x(), pastColumns.y()), nullptr);

        const QPoint below = f.lv->viewport()->mapToGlobal(QPoint(100, 190));
        QCOMPARE(root->childAt(below.x(), below.y()), nullptr);
        QCOMPARE(f.Item(1, 0)->childAt(onItem.x(), onItem.y()), nullptr);
    }

    void renameOnlyWhileEditing()
    {
        Fixture f;
        QAccessibleInterface *item = f.Item(0, 0);
        item->setText(QAccessible::Name, "novo");
        QCOMPARE(f.lv->Groups()[0]->Items()[0]->Caption(), QString("item 0.0"));
        f.lv->editing = true;
        item->setText(QAccessible::Name, "novo");
        QCOMPARE(f.lv->Groups()[0]->Items()[0]->Caption(), QString("novo"));
        QCOMPARE(item->text(QAccessible::Name), QString("Nome: novo")); // the caption renamed, in its column
        f.Group(0)->setText(QAccessible::Name, "grupo"); // groups are not renamed
        QCOMPARE(f.lv->Groups()[0]->Caption(), QString("Primeiro"));
    }

    // Down and Space in the transmission list: the focus event is the row's, named by what it shows, each
    // value after its column's title and the images by what they stand for (the file's state, its
    // rectification); the row's check box and selection, which the window keeps in step, change as the
    // row's state and selection.
    void keysAreHeardForTheRow()
    {
        TransmissionList t;
        QVERIFY(t.lv->hasFocus());
        heard.clear();
        auto checkHeard = [&](bool checked) {
            const Heard *check = TransmissionList::Last(QAccessible::StateChanged);
            QVERIFY(check);
            QCOMPARE(check->iface, t.Row(1));
            QVERIFY(check->changed.checked);
            QVERIFY(check->state.checkable);
            QCOMPARE(bool(check->state.checked), checked);
            const Heard *selection = TransmissionList::Last(checked ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
            QVERIFY(selection);
            QCOMPARE(selection->iface, t.Row(1));
            QCOMPARE(t.lv->Items()[1]->Checked(), checked);
        };

        QTest::keyClick(t.lv->viewport(), Qt::Key_Down); // the focus comes to the first row
        QTest::keyClick(t.lv->viewport(), Qt::Key_Down);
        const Heard *focus = TransmissionList::Last(QAccessible::Focus);
        QVERIFY(focus);
        QCOMPARE(focus->iface, t.Row(1));
        QCOMPARE(focus->name, QString("Transmitida, Nº CREA: 101, CNPJ/CEI do 1º Estabelecimento: 11.222.333/0001-41, "
                                      "Prefixo: 0, Nº Sequencial do Arquivo: 001, Estabelecimentos: 1, Vínculos: 5, "
                                      "Retificadora, Razão Social: Empresa 1"));
        QCOMPARE(focus->iface->parent()->text(QAccessible::Name), QString()); // no "Default Group" before it
        QVERIFY(focus->state.focused);
        QCOMPARE(int(t.Row(1)->role()), int(QAccessible::CheckBox));
        checkHeard(true); // selected, so checked

        heard.clear();
        QTest::keyClick(t.lv->viewport(), Qt::Key_Space);
        checkHeard(false);
        heard.clear();
        QTest::keyClick(t.lv->viewport(), Qt::Key_Space);
        checkHeard(true);
        QCOMPARE(TransmissionList::Last(QAccessible::Focus), nullptr); // the focus stayed

        // An empty cell is left out, a hidden column too; the rows of a list without the keyboard focus say
        // nothing of a focus they do not have.
        t.lv->Items()[2]->SetCaptions(gdvorn::ctCrea, "");
        t.lv->Header().Columns()[gdvorn::ctInscricao]->SetVisible(false);
        QCOMPARE(t.Row(2)->text(QAccessible::Name), QString("Recibo inválido, Prefixo: 0, Nº Sequencial do Arquivo: 001, "
                                                            "Estabelecimentos: 1, Vínculos: 5, Razão Social: Empresa 2"));
        t.elsewhere->setFocus();
        QVERIFY(!t.lv->hasFocus());
        heard.clear();
        t.lv->Selection().SetFocusedItem(t.lv->Items()[2]);
        QVERIFY(t.lv->Items()[2]->Focused());
        QCOMPARE(TransmissionList::Last(QAccessible::Focus), nullptr);
        // Coming back to the list, the reader lands on its focused row, after Qt's event for the list.
        t.lv->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(TransmissionList::Last(QAccessible::Focus));
        QCOMPARE(TransmissionList::Last(QAccessible::Focus)->iface, t.Row(2));
        // Gone on before that came: nothing.
        t.elsewhere->setFocus();
        heard.clear();
        t.lv->setFocus(Qt::TabFocusReason);
        t.elsewhere->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(TransmissionList::Last(QAccessible::Focus), nullptr);
    }

    void interfacesGoWithTheirObjects()
    {
        Fixture f;
        const QAccessible::Id item = QAccessible::uniqueId(f.Item(0, 2));
        const QAccessible::Id group = QAccessible::uniqueId(f.Group(1));
        const QAccessible::Id column = QAccessible::uniqueId(f.Header()->child(0));
        const QAccessible::Id header = QAccessible::uniqueId(f.Header());
        f.lv->Groups()[0]->Items().Clear();
        QCOMPARE(QAccessible::accessibleInterface(item), nullptr);
        QVERIFY(QAccessible::accessibleInterface(group));
        QCOMPARE(f.Group(0)->childCount(), 0);
        f.lv.reset();
        QCOMPARE(QAccessible::accessibleInterface(group), nullptr);
        QCOMPARE(QAccessible::accessibleInterface(column), nullptr);
        QCOMPARE(QAccessible::accessibleInterface(header), nullptr);
    }
};

QTEST_MAIN(tst_QtLvAccessible)
#include "tst_QtLvAccessible.moc"
