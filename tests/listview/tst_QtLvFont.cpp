// The fonts of the list-view control: the widget's font is the control's Font (what the painters and the
// windows that measure columns use); while ParentFont is on the control, its GroupFont, its header's font
// and the in-place editor's font follow the parent's; setting one of them turns ParentFont off.

#include "listview/QtLvEdit.h"
#include "listview/QtLvListview.h"

#include <QApplication>
#include <QTest>

using namespace gdvorn::lv;

namespace {

QFont Sized(int points)
{
    QFont f = QApplication::font();
    f.setPointSize(points);
    return f;
}

// A list on a window whose font is 11 points.
struct OnWindow {
    QWidget window;
    QtLvListview *lv;

    OnWindow()
    {
        window.setFont(Sized(11));
        lv = new QtLvListview(&window);
    }
    // The four fonts of the control and the widget's own, as point sizes.
    QList<int> sizes() const
    {
        return {lv->font().pointSize(), lv->Font().pointSize(), lv->GroupFont().pointSize(),
                lv->Header().Font().pointSize(), lv->EditManager().Font().pointSize()};
    }
};

QList<int> All(int points) { return QList<int>(5, points); }

} // namespace

class tst_QtLvFont : public QObject {
    Q_OBJECT

private slots:
    void followsTheParent()
    {
        OnWindow w;
        QVERIFY(w.lv->ParentFont());
        QCOMPARE(w.sizes(), All(11));
        w.window.setFont(Sized(14));
        QCOMPARE(w.sizes(), All(14));
        QVERIFY(w.lv->ParentFont());
    }

    // Setting the control's font (as the control or as the widget), GroupFont or Header.Font turns
    // ParentFont off: a later change of the parent's font reaches nothing. Turned on again, every font
    // takes the parent's.
    void settingAFontStopsFollowing_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QList<int>>("after"); // the sizes once the window's font is 14 points
        QTest::newRow("Font") << "Font" << QList<int>{9, 9, 11, 11, 9};
        QTest::newRow("widget font") << "widget" << QList<int>{9, 9, 11, 11, 9};
        QTest::newRow("GroupFont") << "GroupFont" << QList<int>{11, 11, 9, 11, 11};
        QTest::newRow("Header.Font") << "Header" << QList<int>{11, 11, 11, 9, 11};
    }
    void settingAFontStopsFollowing()
    {
        QFETCH(QString, setting);
        QFETCH(QList<int>, after);
        OnWindow w;
        if (setting == "Font")
            w.lv->SetFont(Sized(9));
        else if (setting == "widget")
            w.lv->setFont(Sized(9));
        else if (setting == "GroupFont")
            w.lv->SetGroupFont(Sized(9));
        else
            w.lv->Header().SetFont(Sized(9));
        QVERIFY(!w.lv->ParentFont());
        w.window.setFont(Sized(14));
        QCOMPARE(w.sizes(), after);

        w.lv->SetParentFont(true);
        QCOMPARE(w.sizes(), All(14));
        w.window.setFont(Sized(16));
        QCOMPARE(w.sizes(), All(16));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_QtLvFont t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_QtLvFont.moc"
