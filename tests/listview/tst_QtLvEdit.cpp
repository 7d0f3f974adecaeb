// In-place editing offscreen: starting and refusing an edit, the keys and presses that end it (Escape,
// a click outside, the wheel, deactivation, Tab moves), F2, the edited item's painting, and the string
// and memo editors (their boxes, menus, geometry, keys and Unicode text).

#include "listview/QtLvDragDrop.h"
#include "listview/QtLvEdit.h"
#include "listview/QtLvListview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

using namespace gdvorn::lv;

namespace {

// A report list of five rows and three columns beside another edit box, in one active window.
struct Fixture {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QtLvListview *lv = nullptr;
    QLineEdit *other = nullptr;
    // Records each OnItemEditEnd and OnItemEditAccepted call in order, as "end " or "accepted "
    // followed by the item's caption at the moment of the call. Tests compare the whole list, so a
    // duplicate call or a wrong order fails.
    QStringList events;
    // Holds every menu the list asked to show, with its global point. The popper set in the
    // constructor only appends here, so no menu opens a nested event loop that would block the
    // test.
    QList<QPair<QMenu *, QPoint>> popped;

    // The view style decides which editor an edit gets. Report view gives a one-line QLineEdit and
    // icon view gives a QTextEdit memo, as the editor tests below expect.
    explicit Fixture(TLvListStyle view = TLvListStyle::elsReport)
    {
        auto *layout = new QVBoxLayout(window.get());
        lv = new QtLvListview;
        other = new QLineEdit;
        layout->addWidget(lv);
        layout->addWidget(other);
        lv->SetView(view);
        // Unthemed lists give the string box a flat stylesheet border and paint with plain
        // colours. flatBorderWhenUnthemed and the pixel checks depend on this setting.
        lv->SetThemed(false);
        lv->Header().SetVisible(true);
        // Three columns of 120 pixels each fit inside the 500-pixel window. Every column's cell is
        // therefore on screen for the painting checks and for edits in column 2.
        for (int i = 0; i < 3; ++i) {
            TLvColumn *c = lv->Header().Columns().Add();
            c->SetCaption(QString("c%1").arg(i));
            c->SetWidth(120);
        }
        // Row i holds "item<i>" in column 0 and "r<i>c<n>" in column n. For example, row 1 column
        // 2 is "r1c2", the stored text that columnAndEditCaption expects.
        for (int i = 0; i < 5; ++i) {
            TLvItem *item = lv->Items().Add();
            item->SetCaption(QString("item%1").arg(i));
            item->SetCaptions(1, QString("r%1c1").arg(i));
            item->SetCaptions(2, QString("r%1c2").arg(i));
        }
        lv->EditManager().SetEnabled(true);
        lv->SetMenuPopper([this](QMenu *m, QPoint at) { popped.append({m, at}); });
        // Both handlers read the caption when they run. After an accepted edit the new text is
        // already stored, so a click that accepts "x" records "accepted x" and then "end x".
        lv->OnItemEditEnd = [this](TLvItem *item) { events << "end " + item->Caption(); };
        lv->OnItemEditAccepted = [this](TLvItem *item) { events << "accepted " + item->Caption(); };
        window->resize(500, 300);
        window->show();
        window->activateWindow();
        // Clicks, focus and deactivation tests need an active window. If activation times out,
        // QVERIFY records a failure and returns from the constructor before the list gets focus.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Focus goes to the list last, after activation, so keys such as F2 start in the list and
        // an ended edit can hand focus back to it.
        lv->setFocus();
    }

    // No bounds check is done here. Indexes must stay in 0..4 while the five rows exist.
    TLvItem *Item(int i) const { return lv->Items()[i]; }
    // Returns the running editor's window, or null when no edit is active. Line narrows it to a
    // QLineEdit, which is null for a memo.
    QWidget *Box() const
    {
        ILvCellEditor *e = lv->EditManager().Editor();
        return e ? e->EditorWindow() : nullptr;
    }
    QLineEdit *Line() const { return qobject_cast<QLineEdit *>(Box()); }
    // The window point on a row's caption text.
    QPoint Row(int i) const
    {
        // A null column asks for the item's areas without a column. The caption area is in view
        // coordinates and is mapped to the viewport's window coordinates, which are the ones mouse
        // events use.
        const TLvRectArrayObject a = Item(i)->ItemRectArray(nullptr);
        const LvRect r = lv->Scrollbars().MapViewRectToWindow(a.CaptionArea);
        // Returns a point 3 pixels inside the caption's left edge at its vertical middle. For
        // example, a caption spanning top 20 to bottom 38 gives y = 29.
        return {r.left + 3, (r.top + r.bottom) / 2};
    }
    // A null column lets the manager choose the column. The two checks make the calling test fail
    // at once if the edit was refused or no box was made.
    void Begin(int i, TLvColumn *column = nullptr)
    {
        lv->EditManager().BeginEdit(Item(i), column);
        QVERIFY(lv->EditManager().Editing());
        QVERIFY(Box());
    }
    // Runs two passes because handling one event can post another, such as an edit ending and then
    // freeing its box. Deferred deletions are sent explicitly so a box freed with deleteLater is
    // really gone afterwards; the QPointer checks rely on this.
    static void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types text the way a keyboard layout delivers it: one key event per character, with its text.
    static void Type(QWidget *w, const QString &text)
    {
        // Each key is sent with Qt::Key_unknown and only its text, so the editor must take
        // characters from the event text. A character such as Ł arrives exactly as given.
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(w, &release);
        }
    }
};

} // namespace

class tst_QtLvEdit : public QObject {
    Q_OBJECT

private slots:
    // A disabled manager never asks OnItemEditBegin. An enabled one asks once, and a refusal stops
    // the edit before any editor is created.
    void disabledAndRefused()
    {
        Fixture f;
        int asked = 0, created = 0;
        f.lv->OnItemEditBegin = [&](TLvItem *, int &, bool &allow) {
            ++asked;
            allow = false;
        };
        f.lv->OnItemCreateEditor = [&](TLvItem *, ILvCellEditor *&) { ++created; };
        f.lv->EditManager().SetEnabled(false);
        f.lv->EditManager().BeginEdit(f.Item(0), nullptr);
        QCOMPARE(asked, 0);
        f.lv->EditManager().SetEnabled(true);
        f.lv->EditManager().BeginEdit(f.Item(0), nullptr);
        QCOMPARE(asked, 1);
        QCOMPARE(created, 0);
        QVERIFY(!f.lv->EditManager().Editing());
        QVERIFY(!f.lv->EditManager().Editor());
        QCOMPARE(f.lv->EditManager().EditItem(), nullptr);
        // No filter was left behind: Escape and presses reach their widgets as always.
        f.other->setFocus();
        QTest::keyClicks(f.other, "abc");
        QTest::keyClick(f.other, Qt::Key_Escape);
        QCOMPARE(f.other->text(), QString("abc"));
        QVERIFY(f.events.isEmpty());
    }

    // Escape ends the edit at once: the end event is already recorded before Settle and nothing
    // more arrives afterwards. The typed "novo" is dropped, the box is freed and focus returns to
    // the list.
    void escapeCancels()
    {
        Fixture f;
        f.Begin(1);
        QCOMPARE(f.Line()->text(), QString("item1"));
        QCOMPARE(QApplication::focusWidget(), f.Box());
        QTest::keyClicks(f.Box(), "novo");
        // The guard becomes null when the box is deleted, so it can be checked after Settle
        // without holding a dangling pointer.
        QPointer<QWidget> box = f.Box();
        QTest::keyClick(f.Box(), Qt::Key_Escape);
        QCOMPARE(f.events, QStringList{"end item1"});
        f.Settle();
        QCOMPARE(f.events, QStringList{"end item1"});
        QCOMPARE(f.Item(1)->Caption(), QString("item1"));
        QVERIFY(!f.lv->EditManager().Editing());
        QVERIFY(!box);
        QCOMPARE(QApplication::focusWidget(), f.lv);
    }

    // A click outside the box tries to accept the edit, and OnItemEdited decides. While accept is
    // false, the click is consumed and the edit stays open.
    void clickOutside()
    {
        Fixture f;
        bool accept = false;
        f.lv->OnItemEdited = [&](TLvItem *, QVariant &, bool &a) { a = accept; };
        f.Begin(0);
        QTest::keyClicks(f.Box(), "x");
        // Refused: the click is swallowed and the box keeps the focus.
        QTest::mouseClick(f.other, Qt::LeftButton);
        QVERIFY(f.lv->EditManager().Editing());
        QCOMPARE(QApplication::focusWidget(), f.Box());
        QCOMPARE(f.Item(0)->Caption(), QString("item0"));
        // A click inside the box is the box's own.
        QTest::mouseClick(f.Box(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(f.lv->EditManager().Editing());
        // Accepted: the click reaches the list and selects the row under it.
        accept = true;
        // Row(3) is in viewport coordinates, so the click is sent to the viewport rather than the
        // list widget itself.
        QTest::mouseClick(f.lv->viewport(), Qt::LeftButton, {}, f.Row(3));
        QCOMPARE(f.Item(0)->Caption(), QString("x"));
        QVERIFY(f.Item(3)->Selected());
        f.Settle();
        // The accept event comes before the end event, and both carry the stored caption "x".
        QCOMPARE(f.events, (QStringList{"accepted x", "end x"}));
        QVERIFY(!f.lv->EditManager().Editing());
    }

    void ctrlASelectsTheBoxText()
    {
        Fixture f;
        f.Begin(2);
        f.Line()->setCursorPosition(0);
        f.Line()->deselect();
        // Ctrl+A is handled by the box. The check below shows the list's own select-all did not
        // also run.
        QTest::keyClick(f.Box(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.Line()->selectedText(), QString("item2"));
        QCOMPARE(f.lv->Selection().Count(), 0); // the list's own Ctrl+A did not run
    }

    // The value of how selects the ending: 0 is application deactivation, 1 is a wheel turn over
    // the list, and 2 is switching editing off. None of them may call OnItemEdited or store the
    // typed "zz".
    void endsWithoutAccepting_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("deactivation") << 0;
        QTest::newRow("wheel") << 1;
        QTest::newRow("editing switched off") << 2;
    }
    void endsWithoutAccepting()
    {
        QFETCH(int, how);
        Fixture f;
        int edited = 0;
        f.lv->OnItemEdited = [&](TLvItem *, QVariant &, bool &) { ++edited; };
        f.Begin(0);
        QTest::keyClicks(f.Box(), "zz");
        if (how == 0) {
            QEvent deactivate(QEvent::ApplicationDeactivate);
            QCoreApplication::sendEvent(qApp, &deactivate);
        } else if (how == 1) {
            // A wheel event with an angle delta of -120 is one notch toward the user. Its position
            // is given both in viewport coordinates and as the matching global point.
            QWheelEvent wheel(QPointF(10, 40), f.lv->viewport()->mapToGlobal(QPointF(10, 40)), {}, {0, -120},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(f.lv->viewport(), &wheel);
        } else {
            f.lv->EditManager().SetEnabled(false);
        }
        f.Settle();
        QVERIFY(!f.lv->EditManager().Editing());
        QCOMPARE(edited, 0);
        QCOMPARE(f.Item(0)->Caption(), QString("item0"));
        QCOMPARE(f.events, QStringList{"end item0"});
    }

    // With SetTabMoveFocus on, Tab accepts the current edit and starts one on the next item that
    // allows editing. Ctrl+Tab does the same toward earlier items.
    void tabMoves()
    {
        Fixture f;
        f.lv->EditManager().SetTabMoveFocus(true);
        // Only item 1 refuses, so moves in either direction skip it. For example, Tab from item 0
        // goes to item 2, and Ctrl+Tab from item 2 goes back to item 0.
        f.lv->OnItemEditBegin = [](TLvItem *item, int &, bool &allow) { allow = item->Index() != 1; };
        f.Begin(0);
        f.Line()->setText("A");
        QTest::keyClick(f.Box(), Qt::Key_Tab);
        QCOMPARE(f.Item(0)->Caption(), QString("A"));
        f.Settle();
        // Item 1 refuses editing: the edit goes to item 2, which takes the focus.
        QCOMPARE(f.lv->EditManager().EditItem(), f.Item(2));
        QCOMPARE(f.lv->Selection().FocusedItem(), f.Item(2));
        f.Line()->setText("C");
        QTest::keyClick(f.Box(), Qt::Key_Tab, Qt::ControlModifier);
        f.Settle();
        QCOMPARE(f.Item(2)->Caption(), QString("C"));
        QCOMPARE(f.lv->EditManager().EditItem(), f.Item(0));
        // A Tab whose edit is refused stays where it is.
        f.lv->OnItemEdited = [](TLvItem *, QVariant &, bool &a) { a = false; };
        QTest::keyClick(f.Box(), Qt::Key_Tab);
        f.Settle();
        QCOMPARE(f.lv->EditManager().EditItem(), f.Item(0));
        QCOMPARE(QApplication::focusWidget(), f.Box());
        // From the last editable item a Tab ends the edit with nowhere to go.
        f.lv->OnItemEdited = nullptr;
        f.lv->EditManager().CancelEdit();
        f.Settle();
        // Item 4 is the last row, so a forward Tab accepts and then finds no item to move to.
        f.Begin(4);
        QTest::keyClick(f.Box(), Qt::Key_Tab);
        f.Settle();
        QVERIFY(!f.lv->EditManager().Editing());
    }

    void f2AndDoubleClick()
    {
        Fixture f;
        QTest::keyClick(f.lv, Qt::Key_F2); // nothing focused: nothing
        QVERIFY(!f.lv->EditManager().Editing());
        // Setting the focused item does not select it, yet F2 still edits the focused item.
        f.lv->Selection().SetFocusedItem(f.Item(3));
        QTest::keyClick(f.lv, Qt::Key_F2);
        QVERIFY(f.lv->EditManager().Editing());
        QCOMPARE(f.lv->EditManager().EditItem(), f.Item(3));
        f.lv->EditManager().CancelEdit();
        f.Settle();
        // A click on the caption of the focused, only selected item edits it after the wait; a double
        // click stops the wait.
        f.lv->EditManager().SetAutoEditDelayTime(20);
        QTest::mouseClick(f.lv->viewport(), Qt::LeftButton, {}, f.Row(3));
        QVERIFY(!f.lv->EditManager().AutoEditPending()); // it was not selected yet
        QTest::mouseClick(f.lv->viewport(), Qt::LeftButton, {}, f.Row(3));
        QVERIFY(f.lv->EditManager().AutoEditPending());
        // The double click arrives after a pending wait was set and must cancel it. The following
        // single click starts a new wait, which then runs out into an edit.
        QTest::mouseDClick(f.lv->viewport(), Qt::LeftButton, {}, f.Row(3));
        QVERIFY(!f.lv->EditManager().AutoEditPending());
        QTest::mouseClick(f.lv->viewport(), Qt::LeftButton, {}, f.Row(3));
        QTRY_VERIFY(f.lv->EditManager().Editing());
        QCOMPARE(f.lv->EditManager().EditItem(), f.Item(3));
    }

    // A press on the caption of the one selected item waits to edit it; an item drag that begins from
    // that press stops the wait.
    void itemDragStopsTheEditWait()
    {
        Fixture f;
        f.lv->DragManager().SetEnabled(true);
        // A 10-second delay keeps the wait from expiring while the drag is checked, so any loss of
        // the pending state can only come from the move.
        f.lv->EditManager().SetAutoEditDelayTime(10000);
        QTest::mouseClick(f.lv->viewport(), Qt::LeftButton, {}, f.Row(3));
        QTest::mousePress(f.lv->viewport(), Qt::LeftButton, {}, f.Row(3));
        QVERIFY(f.lv->EditManager().AutoEditPending());
        QVERIFY(f.lv->HasState(elvsDragPending));
        const QPoint to = f.Row(3) + QPoint(0, 20);
        // The event has no button that changed and the left button held. It moves 20 pixels down,
        // which the test expects to start the item drag.
        QMouseEvent move(QEvent::MouseMove, to, f.lv->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(f.lv->viewport(), &move);
        QVERIFY(!f.lv->EditManager().AutoEditPending());
        QTest::mouseRelease(f.lv->viewport(), Qt::LeftButton, {}, to);
        QVERIFY(!f.lv->EditManager().Editing());
    }

    void editedItemPaintsNoSelectionOrCaption()
    {
        Fixture f;
        f.Item(0)->SetSelected(true);
        // Pixels are compared by exact equality with the resolved selection colour, so the render
        // must use that colour unchanged.
        const QColor selection = ResolveColor(f.lv->Selection().Color());
        auto render = [&] {
            QImage image(f.lv->viewport()->size(), QImage::Format_RGB32);
            QPainter p(&image);
            // The list paints into an offscreen image instead of the screen, so the pixels can be
            // read directly.
            f.lv->PaintRect(p, f.lv->ClientRect());
            return image;
        };
        // Scans every pixel of item 0's row inside one column's display rect. It stays one pixel
        // in from each side to skip the column borders.
        auto cellHas = [&](const QImage &image, int column, auto test) {
            const LvRect row = f.lv->Scrollbars().MapViewRectToWindow(f.Item(0)->DisplayRect());
            const TLvColumn *c = f.lv->Header().Columns()[column];
            for (int y = row.top; y < row.bottom; ++y)
                for (int x = c->DisplayRect().left + 1; x < c->DisplayRect().right - 1; ++x)
                    if (test(image.pixelColor(x, y)))
                        return true;
            return false;
        };
        auto isSelection = [&](QColor c) { return c == selection; };
        // Any pixel darker than lightness 100 is counted as text on the light unthemed background.
        auto isText = [](QColor c) { return c.lightness() < 100; };
        QImage before = render();
        QVERIFY(cellHas(before, 0, isSelection));
        QVERIFY(cellHas(before, 0, isText));
        f.Begin(0);
        QImage during = render();
        QVERIFY(!cellHas(during, 0, isSelection));
        QVERIFY(!cellHas(during, 0, isText));
        // In report view, only the edited column drops its selection and caption. The other
        // columns of the same row keep painting their text.
        QVERIFY(cellHas(during, 1, isText)); // report view: only the edited column goes
        // Once the edit ends the caption is back.
        f.lv->EditManager().CancelEdit();
        f.Settle();
        QVERIFY(cellHas(render(), 0, isText));
    }

    // --- The editors ---

    void tabTypesABlank()
    {
        // Without SetTabMoveFocus, Tab inside the box types a blank instead of moving, and the
        // edit stays open and modified.
        Fixture f;
        f.Begin(0);
        f.Line()->clear();
        QTest::keyClicks(f.Box(), "a");
        QTest::keyClick(f.Box(), Qt::Key_Tab);
        QTest::keyClicks(f.Box(), "b");
        QCOMPARE(f.Line()->text(), QString("a b"));
        QVERIFY(f.lv->EditManager().Editing());
        QVERIFY(f.lv->EditManager().Editor()->Modified());
    }

    void menus()
    {
        Fixture f;
        f.Begin(0);
        const QPoint inBox(5, 5);
        // A mouse-triggered context menu at (5, 5) in the box must be shown at that point's global
        // position through the fixture's popper.
        QContextMenuEvent mouse(QContextMenuEvent::Mouse, inBox, f.Box()->mapToGlobal(inBox));
        QCoreApplication::sendEvent(f.Box(), &mouse);
        // Without a handler the box's own menu, at the pointer.
        QCOMPARE(f.popped.size(), 1);
        QVERIFY(f.popped[0].first && !f.popped[0].first->actions().isEmpty());
        QCOMPARE(f.popped[0].second, f.Box()->mapToGlobal(inBox));
        QMenu mine;
        TLvBaseEditor *asked = nullptr;
        // The handler receives the editor and may supply its own menu. The menu stays owned by the
        // test; the popper only records the pointer.
        f.lv->OnItemGetEditMenu = [&](TLvBaseEditor *editor, QMenu *&menu) {
            asked = editor;
            menu = &mine;
        };
        // A keyboard-triggered menu uses the box's own origin as its point. Showing any menu
        // leaves the edit running.
        QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(0, 0), f.Box()->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::sendEvent(f.Box(), &keyboard);
        QCOMPARE(f.popped.size(), 2);
        QCOMPARE(f.popped[1].first, &mine);
        QCOMPARE(f.popped[1].second, f.Box()->mapToGlobal(QPoint(0, 0)));
        // The cast compares the same editor object through the interface type that the manager
        // returns.
        QCOMPARE(static_cast<ILvCellEditor *>(asked), f.lv->EditManager().Editor());
        QVERIFY(f.lv->EditManager().Editing());
    }

    // An empty replacement means the handler leaves the typed value alone. A refused edit stores
    // nothing and records no accept event.
    void onItemEdited_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("as typed") << QString() << true << "typed" << QStringList{"accepted typed"};
        QTest::newRow("changed") << "changed" << true << "changed" << QStringList{"accepted changed"};
        QTest::newRow("refused") << QString() << false << "item0" << QStringList{};
    }
    void onItemEdited()
    {
        QFETCH(QString, replacement);
        QFETCH(bool, accept);
        QFETCH(QString, stored);
        QFETCH(QStringList, events);
        Fixture f;
        f.lv->OnItemEdited = [&](TLvItem *, QVariant &value, bool &a) {
            if (!replacement.isEmpty())
                value = replacement;
            a = accept;
        };
        f.Begin(0);
        f.Line()->setText("typed");
        QTest::keyClick(f.Box(), Qt::Key_Return);
        QCOMPARE(f.Item(0)->Caption(), stored);
        QCOMPARE(f.events, events);
        // Return stores the value and fires the accept event at once, but the edit itself ends
        // only when posted events run.
        QVERIFY(f.lv->EditManager().Editing()); // the end comes from the event loop
        f.Settle();
        // A refused Return keeps the edit open. An accepted one has ended after Settle.
        QCOMPARE(f.lv->EditManager().Editing(), !accept);
    }

    void columnAndEditCaption()
    {
        Fixture f;
        // The begin handler can redirect the edit to another column, here column 2. The caption
        // handler is then asked for that column.
        f.lv->OnItemEditBegin = [](TLvItem *, int &column, bool &) { column = 2; };
        QString given;
        f.lv->OnItemGetEditCaption = [&](TLvItem *, TLvColumn *column, QString &caption) {
            QCOMPARE(column->Index(), 2);
            caption = given;
        };
        f.Begin(1);
        QCOMPARE(f.lv->EditManager().EditColumn(), f.lv->Header().Columns()[2]);
        // When the caption handler gives an empty string, the box starts with the stored text of
        // the edited column.
        QCOMPARE(f.Line()->text(), QString("r1c2")); // an empty text from the handler: the stored one
        f.Line()->setText("novo");
        // The keypad Enter accepts the edit just as Return does. The value goes only into column
        // 2, leaving the item caption unchanged.
        QTest::keyClick(f.Box(), Qt::Key_Enter);
        QCOMPARE(f.Item(1)->Captions(2), QString("novo"));
        QCOMPARE(f.Item(1)->Caption(), QString("item1"));
        f.Settle();
        // The earlier edit has ended after Settle. A non-empty string from the handler now
        // replaces the stored text in the box.
        given = "do evento";
        f.Begin(1);
        QCOMPARE(f.Line()->text(), QString("do evento"));
    }

    void stringBoxGeometry()
    {
        Fixture f;
        f.Item(0)->SetCaption(QString());
        f.Begin(0);
        const QFontMetrics m(f.Box()->font());
        const TLvRectArrayObject r = f.Item(0)->ItemRectArray(f.lv->Header().Columns()[0]);
        // The expected left edge comes from the label area shrunk by 4 pixels on each side and 2
        // pixels top and bottom, then mapped to the window and moved 6 pixels left.
        const LvRect label = f.lv->Scrollbars().MapViewRectToWindow(r.LabelArea.Inflated(-4, -2));
        // One blank wide, plus the margins and room for a character.
        QCOMPARE(f.Box()->x(), label.left - 6);
        // An empty caption is sized as one blank plus 12 pixels of margins plus one average
        // character. For example, a blank 4 wide with an average character of 7 gives a width of
        // 23.
        QCOMPARE(f.Box()->width(), m.horizontalAdvance(' ') + 12 + m.averageCharWidth());
        QCOMPARE(f.Box()->height(), m.height() + 4);
        // Every key resizes the box to its text once typed.
        QTest::keyClicks(f.Box(), "WWWW");
        f.Settle();
        // After each key the width is the advance of the current text plus the same 12 pixels and
        // one average character. It grows for "WWWW" and shrinks again after Backspace.
        QCOMPARE(f.Box()->width(), m.horizontalAdvance("WWWW") + 12 + m.averageCharWidth());
        QTest::keyClick(f.Box(), Qt::Key_Backspace);
        f.Settle();
        QCOMPARE(f.Box()->width(), m.horizontalAdvance("WWW") + 12 + m.averageCharWidth());
    }

    void memoGrowsWithinTheClient()
    {
        // Icon view gives a centred memo. Long text makes it grow, but never past 2 pixels above
        // the client's bottom edge.
        Fixture f(TLvListStyle::elsIcon);
        f.Begin(0);
        auto *memo = qobject_cast<QTextEdit *>(f.Box());
        QVERIFY(memo);
        QCOMPARE(memo->toPlainText(), QString("item0"));
        QCOMPARE(memo->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
        const int before = memo->height();
        memo->setPlainText(QString("palavra ").repeated(60));
        QTest::keyClick(memo, Qt::Key_End);
        f.Settle();
        QVERIFY(memo->height() > before);
        // bottom() is the last pixel row, so bottom() + 1 is the edge. For example, a client
        // height of 280 expects the memo's bottom at row 277.
        QCOMPARE(memo->geometry().bottom() + 1, f.lv->ClientHeight() - 2);
    }

    void enterAndF2()
    {
        Fixture f(TLvListStyle::elsIcon);
        f.Begin(0);
        auto *memo = qobject_cast<QTextEdit *>(f.Box());
        QTextCursor c = memo->textCursor();
        c.clearSelection();
        memo->setTextCursor(c);
        // In the memo, F2 selects the whole text rather than starting a new edit.
        QTest::keyClick(memo, Qt::Key_F2);
        QCOMPARE(memo->textCursor().selectedText(), QString("item0"));
        QTest::keyClick(memo, Qt::Key_End);
        QTest::keyClicks(memo, "X");
        QTest::keyClick(memo, Qt::Key_Return);
        // Return accepts the memo's text and is not inserted as a line break, so the caption is
        // "item0X".
        QCOMPARE(f.Item(0)->Caption(), QString("item0X")); // no line break: Enter never reached the box
    }

    void unicodeKeptIntact_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("string") << int(TLvListStyle::elsReport);
        QTest::newRow("memo") << int(TLvListStyle::elsIcon);
    }
    void unicodeKeptIntact()
    {
        QFETCH(int, view);
        Fixture f{TLvListStyle(view)};
        const QString text = QStringLiteral("Łódź €");
        f.Item(0)->SetCaption(text);
        f.Begin(0);
        // The first pass accepts without typing anything, checking that the text loaded into the
        // editor survives the round trip unchanged.
        QCOMPARE(f.lv->EditManager().Editor()->AcceptEdit(), true);
        QCOMPARE(f.Item(0)->Caption(), text);
        f.Settle();
        f.Item(0)->SetCaption("x");
        f.Begin(0);
        f.lv->EditManager().Editor()->SelectAll();
        // The second pass replaces the selection with characters typed one by one and accepts with
        // Return, for both the string editor and the memo.
        Fixture::Type(f.Box(), text);
        QTest::keyClick(f.Box(), Qt::Key_Return);
        QCOMPARE(f.Item(0)->Caption(), text);
    }

    void flatBorderWhenUnthemed()
    {
        Fixture f;
        f.Begin(0);
        // Unthemed, the string box gets a one-pixel solid border from a stylesheet. Themed, it
        // gets no stylesheet at all.
        QVERIFY(f.Box()->styleSheet().contains("1px solid"));
        f.lv->EditManager().CancelEdit();
        f.Settle();
        f.lv->SetThemed(true);
        f.Begin(0);
        QVERIFY(f.Box()->styleSheet().isEmpty());
        f.lv->EditManager().CancelEdit();
        f.Settle();
        // A second fixture with its own window checks the memo. Its flat one-pixel box frame comes
        // from the frame style instead of a stylesheet.
        Fixture m(TLvListStyle::elsIcon);
        m.Begin(0);
        auto *memo = qobject_cast<QFrame *>(m.Box());
        QCOMPARE(memo->frameStyle(), int(QFrame::Box | QFrame::Plain));
        QCOMPARE(memo->lineWidth(), 1);
    }

    void editorFromTheHandler()
    {
        // An application's editor: the manager owns it and frees it once the edit has ended.
        struct Counted : TLvStringEditor {
            int *alive;
            explicit Counted(int *a) : alive(a) { ++*alive; }
            ~Counted() override { --*alive; }
        };
        Fixture f(TLvListStyle::elsIcon);
        int alive = 0;
        ILvCellEditor *given = nullptr;
        // An editor from the handler replaces the one the view would make. Here that is a string
        // box in icon view, where a memo would otherwise be used.
        f.lv->OnItemCreateEditor = [&](TLvItem *, ILvCellEditor *&editor) { editor = given = new Counted(&alive); };
        f.Begin(1);
        QCOMPARE(f.lv->EditManager().Editor(), given);
        QVERIFY(f.Line()); // a one-line box where the view would have made a memo
        QCOMPARE(alive, 1);
        // Another watcher of the box keeps watching after the editor lets go, until the box is freed.
        struct Watcher : QObject {
            int seen = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                seen += e->type() == QEvent::User;
                return false;
            }
        } watcher;
        QPointer<QWidget> box = f.Box();
        box->installEventFilter(&watcher);
        f.lv->EditManager().CancelEdit();
        QEvent user(QEvent::User);
        // After CancelEdit the box still exists and still delivers events to other filters until
        // its deferred deletion runs.
        QCoreApplication::sendEvent(box, &user);
        QCOMPARE(watcher.seen, 1);
        f.Settle();
        // The box and the editor are expected to be gone only after both rounds of settling.
        f.Settle();
        QVERIFY(!box);
        QCOMPARE(alive, 0);
    }

    void freeingTheEditedItemEndsTheEdit()
    {
        Fixture f;
        f.Begin(2);
        f.Line()->setText("perdido");
        // Clearing the items ends the edit at once. Only the end event is recorded, and the typed
        // text is never stored.
        f.lv->Items().Clear();
        QVERIFY(!f.lv->EditManager().Editing());
        QCOMPARE(f.events, QStringList{"end item2"});
        f.Settle();
        QCOMPARE(f.lv->Items().Count(), 0);
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test. The moc include
// supplies the meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(tst_QtLvEdit)
#include "tst_QtLvEdit.moc"
