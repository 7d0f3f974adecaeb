// Incremental search: key sequences against start type, direction and item kind (the reset slot called
// directly for a pause), the selection a hit leaves, the buffer's rules, the search event, a disabled
// search, items freed under the search, and the reset timer itself.

#include "FakeListview.h"

#include <QGuiApplication>
#include <QTest>

using namespace gdvorn::lv;

// Registering the three enums with Q_DECLARE_METATYPE lets QTest::addColumn and QFETCH carry them
// as data columns in sequences_data.
Q_DECLARE_METATYPE(TCoolIncrementalSearchStart)
Q_DECLARE_METATYPE(TLvIncrementalSearchDir)
Q_DECLARE_METATYPE(TLvIncrementalSearchItemType)

namespace {

// Six items in two groups; "bolo" is hidden; apple, berry, bolo and cherry are initialized.
void Fill(FakeListview &lv)
{
    const char *first[] = {"apple", "Banana", "berry"};
    const char *second[] = {"bolo", "blue", "cherry"};
    // One group per array, filled in array order, so the items run apple, Banana, berry, bolo,
    // blue, cherry. Every expected hit list in sequences_data depends on this order.
    for (const auto &captions : {first, second}) {
        TLvGroup *group = lv.Groups().Add();
        for (int i = 0; i < 3; ++i)
            group->Items().Add()->SetCaption(captions[i]);
    }
    // Flags are set in a second pass, once every item exists, and they are chosen by caption.
    // Banana and blue stay uninitialized and bolo is hidden, so renaming an entry in the arrays
    // changes which item gets which flag.
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 3; ++i) {
            TLvItem *item = lv.Groups()[g]->Items()[i];
            item->SetInitialized(item->Caption() != "Banana" && item->Caption() != "blue");
            if (item->Caption() == "bolo")
                item->SetVisible(false);
        }
}

// A null item prints as "-", the marker the expected hit lists use for "no search item".
QString Name(const TLvItem *item) { return item ? item->Caption() : QString("-"); }

// Types `keys`: each character is a key press with its text; '|' a pause (the reset slot), '^' a key
// with Ctrl held, '\t' a control character. Gives the search item after each key.
QStringList Type(FakeListview &lv, const QString &keys)
{
    TLvIncrementalSearchManager &search = lv.IncrementalSearch();
    QStringList hits;
    for (QChar c : keys) {
        // A pause records no hit, so the result has one entry for each character that is not '|'.
        if (c == '|') {
            search.ResetSearch();
            continue;
        }
        // Each key is a HandleKeyDown followed by a HandleChar. '^' sends the text "x" with the
        // Ctrl flag true; every other character is sent as its own text with Ctrl false.
        search.HandleKeyDown();
        search.HandleChar(c == '^' ? QString("x") : QString(c), c == '^');
        hits << Name(search.SearchItem());
    }
    return hits;
}

// Walks the groups and their items in order and returns the first item with the caption, or
// nullptr if none has it. The captions in Fill are unique.
TLvItem *Find(FakeListview &lv, const QString &caption)
{
    for (int g = 0; g < lv.Groups().Count(); ++g)
        for (int i = 0; i < lv.Groups()[g]->Items().Count(); ++i)
            if (lv.Groups()[g]->Items()[i]->Caption() == caption)
                return lv.Groups()[g]->Items()[i];
    return nullptr;
}

} // namespace

class tst_LvIncrementalSearch : public QObject {
    Q_OBJECT

private slots:
    void sequences_data()
    {
        QTest::addColumn<TCoolIncrementalSearchStart>("start");
        QTest::addColumn<TLvIncrementalSearchDir>("direction");
        QTest::addColumn<TLvIncrementalSearchItemType>("itemType");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("hits");

        const auto over = TCoolIncrementalSearchStart::eissStartOver;
        const auto last = TCoolIncrementalSearchStart::eissLastHit;
        const auto node = TCoolIncrementalSearchStart::eissFocusedNode;
        const auto fwd = TLvIncrementalSearchDir::eisdForward;
        const auto back = TLvIncrementalSearchDir::eisdBackward;
        const auto visible = TLvIncrementalSearchItemType::eisiVisible;
        const auto all = TLvIncrementalSearchItemType::eisiAll;
        const auto init = TLvIncrementalSearchItemType::eisiInitializedOnly;

        QTest::newRow("two letters, case ignored")
            << over << fwd << visible << "" << "BE" << QStringList{"Banana", "berry"};
        QTest::newRow("no match: no hit") << over << fwd << visible << "" << "bx" << QStringList{"Banana", "-"};
        QTest::newRow("same letter, start over: stays") << over << fwd << visible << "" << "bbb"
                                                       << QStringList{"Banana", "Banana", "Banana"};
        // With last hit, each repeated b steps past the previous hit. Bolo is hidden, so after
        // blue the search wraps back to Banana.
        QTest::newRow("same letter, last hit: steps and wraps")
            << last << fwd << visible << "" << "bbbb" << QStringList{"Banana", "berry", "blue", "Banana"};
        // Counting all items brings the hidden bolo in, so five presses pass the four b items and
        // wrap to Banana.
        QTest::newRow("same letter, all items: the hidden one too")
            << last << fwd << all << "" << "bbbbb" << QStringList{"Banana", "berry", "bolo", "blue", "Banana"};
        // Banana and blue are uninitialized and are skipped. That leaves berry and bolo, which is
        // hidden but initialized, and the third press wraps back to berry.
        QTest::newRow("same letter, initialized only")
            << last << fwd << init << "" << "bbb" << QStringList{"berry", "bolo", "berry"};
        // A backward start over begins from the last item, so the first b item met is blue, and
        // starting over again meets blue again.
        QTest::newRow("backward from the last item")
            << over << back << visible << "" << "bb" << QStringList{"blue", "blue"};
        QTest::newRow("backward, last hit") << last << back << visible << "" << "bbbb"
                                            << QStringList{"blue", "berry", "Banana", "blue"};
        // Apple is the only item starting with a, so stepping backward from it wraps round to
        // apple itself.
        QTest::newRow("backward, initialized only: wraps from the first")
            << last << back << init << "" << "aa" << QStringList{"apple", "apple"};
        // The search starts after berry. Bolo is hidden, so the first b finds blue, and the next
        // press wraps to Banana.
        QTest::newRow("focused node: after it") << node << fwd << visible << "berry" << "bb"
                                                << QStringList{"blue", "Banana"};
        QTest::newRow("focused node without a focus: from the start")
            << node << fwd << visible << "" << "c" << QStringList{"cherry"};
        // "be" ends on berry. The pause empties the buffer, and start over begins at the first
        // item again, so b finds Banana.
        QTest::newRow("pause, start over: from the start again")
            << over << fwd << visible << "" << "be|b" << QStringList{"Banana", "berry", "Banana"};
        // The pause empties the buffer, but the last hit (Banana) is kept, so the next b starts
        // after it and finds berry.
        QTest::newRow("pause, last hit: after the hit") << last << fwd << visible << "" << "b|b"
                                                        << QStringList{"Banana", "berry"};
        QTest::newRow("pause, focused node: after the focus")
            << node << fwd << visible << "" << "c|a" << QStringList{"cherry", "apple"};
        QTest::newRow("Ctrl forgets the hit, start over") << over << fwd << visible << "" << "b^e"
                                                          << QStringList{"Banana", "-", "-"};
        QTest::newRow("Ctrl forgets the hit, last hit") << last << fwd << visible << "" << "b^b"
                                                        << QStringList{"Banana", "-", "Banana"};
        // A tab is sent as a control character and leaves no search item.
        QTest::newRow("control character") << over << fwd << visible << "" << "c\t" << QStringList{"cherry", "-"};
        // Each letter of "apple" still matches apple. The sixth letter makes the buffer "applex",
        // longer than any caption, and the search misses.
        QTest::newRow("caption shorter than the buffer") << over << fwd << visible << "" << "applex"
                                                         << QStringList{"apple", "apple", "apple", "apple", "apple", "-"};
    }

    void sequences()
    {
        QFETCH(TCoolIncrementalSearchStart, start);
        QFETCH(TLvIncrementalSearchDir, direction);
        QFETCH(TLvIncrementalSearchItemType, itemType);
        QFETCH(QString, focused);
        QFETCH(QString, keys);
        QFETCH(QStringList, hits);
        FakeListview lv;
        Fill(lv);
        TLvIncrementalSearchManager &search = lv.IncrementalSearch();
        // The search is switched on here; disabledDoesNothing shows that a default list does not
        // search at all.
        search.SetEnabled(true);
        search.SetStartType(start);
        search.SetDirection(direction);
        search.SetItemType(itemType);
        // An empty focused entry sets no focused item; the "focused node without a focus" row
        // relies on this.
        if (!focused.isEmpty())
            lv.Selection().SetFocusedItem(Find(lv, focused));
        QCOMPARE(Type(lv, keys), hits);
    }

    // A hit becomes the only selected item and the focused one; a miss leaves the selection alone.
    void hitSelectsAndFocuses()
    {
        FakeListview lv;
        Fill(lv);
        // Multi-select is on and two items are selected beforehand, so the test can show that a
        // hit drops every other selection.
        lv.Selection().SetMultiSelect(true);
        Find(lv, "apple")->SetSelected(true);
        Find(lv, "cherry")->SetSelected(true);
        int changes = 0;
        lv.OnItemSelectionsChanged = [&] { ++changes; };
        lv.IncrementalSearch().SetEnabled(true);
        Type(lv, "bl");
        TLvItem *blue = Find(lv, "blue");
        QCOMPARE(lv.Selection().FocusedItem(), blue);
        QVERIFY(blue->Selected() && !Find(lv, "apple")->Selected() && !Find(lv, "cherry")->Selected());
        QVERIFY(!Find(lv, "Banana")->Selected()); // the first hit was replaced
        // Two hits (Banana, then blue) give two bulk selection events.
        QCOMPARE(changes, 2);
        // After "bl", the x makes a miss; the focus and the selection stay on blue.
        Type(lv, "x");
        QCOMPARE(lv.Selection().FocusedItem(), blue);
        QVERIFY(blue->Selected());
    }

    void bufferRules()
    {
        FakeListview lv;
        Fill(lv);
        TLvIncrementalSearchManager &search = lv.IncrementalSearch();
        search.SetEnabled(true);
        // Repeating a single letter keeps the buffer at one character instead of "bb".
        Type(lv, "bb");
        QCOMPARE(search.SearchBuffer(), QString("b"));
        Type(lv, "e^");
        QCOMPARE(search.SearchBuffer(), QString("be")); // Ctrl leaves the buffer
        QVERIFY(search.Searching());
        // A reset empties the buffer and ends both the searching state and the timer.
        search.ResetSearch();
        QCOMPARE(search.SearchBuffer(), QString());
        QVERIFY(!search.Searching() && !search.TimerRunning());
    }

    // A key whose text types nothing printable is no character: the buffer and the hit stay, and the
    // search goes on from them.
    void keysThatTypeNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Delete") << QString(QChar(0x7f));
        QTest::newRow("a C1 control") << QString(QChar(0x85));
        QTest::newRow("a function key's private-use code") << QString(QChar(0xf704));
        // A letter and Delete in one text count as no character too, so this call adds no r. The
        // later Type call is what appends it.
        QTest::newRow("a letter and Delete") << QString("r") + QChar(0x7f);
    }
    void keysThatTypeNothing()
    {
        QFETCH(QString, text);
        FakeListview lv;
        Fill(lv);
        TLvIncrementalSearchManager &search = lv.IncrementalSearch();
        search.SetEnabled(true);
        // Sets up a buffer "be" and a hit berry, which the odd key must leave as they are.
        QCOMPARE(Type(lv, "be"), QStringList({"Banana", "berry"}));
        search.HandleKeyDown();
        search.HandleChar(text, false);
        QCOMPARE(search.SearchBuffer(), QString("be"));
        QCOMPARE(Name(search.SearchItem()), QString("berry"));
        QCOMPARE(Type(lv, "r"), QStringList{"berry"});
        QCOMPARE(search.SearchBuffer(), QString("ber"));
    }

    void disabledDoesNothing()
    {
        FakeListview lv;
        Fill(lv);
        // SetEnabled is never called, so the key leaves no hit, no buffer, no timer and no focus.
        QCOMPARE(Type(lv, "b"), QStringList{"-"});
        QCOMPARE(lv.IncrementalSearch().SearchBuffer(), QString());
        QVERIFY(!lv.IncrementalSearch().TimerRunning());
        QCOMPARE(lv.Selection().FocusedItem(), nullptr);
    }

    void handlerDecides_data()
    {
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("handled: cherry whatever the caption") << true << QStringList{"cherry"};
        QTest::newRow("not handled: the captions") << false << QStringList{"Banana"};
    }

    void handlerDecides()
    {
        QFETCH(bool, handled);
        QFETCH(QStringList, hits);
        FakeListview lv;
        Fill(lv);
        lv.IncrementalSearch().SetEnabled(true);
        // The handler sees the item, the buffer, a handled flag that starts false and a result
        // that starts at 0. When it sets handled, its result decides: 0 counts as a match, so only
        // cherry matches. When handled stays false, the captions decide and b finds Banana.
        lv.OnIncrementalSearch = [&](TLvCollectionItem *item, const QString &buffer, bool &h, int &result) {
            QCOMPARE(buffer, QString("b"));
            QCOMPARE(result, 0);
            QVERIFY(!h);
            h = handled;
            result = item->Caption() == "cherry" ? 0 : 1;
        };
        QCOMPARE(Type(lv, "b"), hits);
    }

    // Freeing the hit (or the next one) clears the reference; an Add ends the search.
    void itemsFreedAndAdded()
    {
        FakeListview lv;
        Fill(lv);
        TLvIncrementalSearchManager &search = lv.IncrementalSearch();
        search.SetEnabled(true);
        search.SetStartType(TCoolIncrementalSearchStart::eissLastHit);
        Type(lv, "b");
        // With last-hit start, the item after Banana, berry, is the next candidate.
        QCOMPARE(Name(search.NextSearchItem()), QString("berry"));
        // Adding an item to any group ends the search and empties the buffer, but it does not drop
        // the last hit.
        lv.Groups()[1]->Items().Add()->SetCaption("bala");
        QVERIFY(!search.Searching());
        QCOMPARE(search.SearchBuffer(), QString());
        QCOMPARE(Name(search.SearchItem()), QString("Banana")); // the last hit survives the reset
        // Clearing group 0 frees Banana and berry, and the search drops both references to null.
        lv.Groups()[0]->Items().Clear();
        QCOMPARE(search.SearchItem(), nullptr);
        QCOMPARE(search.NextSearchItem(), nullptr);
        QCOMPARE(Type(lv, "b"), QStringList{"bala"}); // a last-hit search starts after the first item
    }

    void timerResets()
    {
        FakeListview lv;
        Fill(lv);
        TLvIncrementalSearchManager &search = lv.IncrementalSearch();
        search.SetEnabled(true);
        // The reset time is kept short so the timer fires well inside the 2000 ms limit of the
        // QTRY check below.
        search.SetResetTime(30);
        Type(lv, "b");
        QVERIFY(search.TimerRunning());
        // QTRY_VERIFY_WITH_TIMEOUT keeps processing events while it polls, which is what lets the
        // reset timer fire.
        QTRY_VERIFY_WITH_TIMEOUT(!search.Searching(), 2000);
        QCOMPARE(search.SearchBuffer(), QString());
        QVERIFY(!search.TimerRunning());
        // After the timed reset a new search starts from scratch; c finds cherry.
        QCOMPARE(Type(lv, "c"), QStringList{"cherry"});
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    tst_LvIncrementalSearch t;
    // QTest::qExec runs each private slot in the order it is declared, feeding every _data slot's
    // rows to the test of the same name.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_LvIncrementalSearch.moc"
