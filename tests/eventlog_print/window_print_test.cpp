// The capture of a window and its print fitted to one page: the orientation and the fitted
// size by the picture's shape, and a captured MDI window printed through the real path into a
// PDF read back with poppler: one page holding one image, landscape for a wide window, the
// picture's aspect kept; a queue that refuses the job is reported.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/reporting.h"
#include "common/ui/form_registry.h"
#include "eventlog_print/picture_fit.h"
#include "eventlog_print/ui/window_print.h"
#include "pdf_reader.h"
#include "support/qt_print.h"

namespace {

TEST(PictureFit, OrientationAndSizeByTheShape)
{
    EXPECT_EQ(pictureOrientation(QSize(400, 400)), PageOrientation::Portrait);
    EXPECT_EQ(pictureOrientation(QSize(401, 400)), PageOrientation::Landscape);
    EXPECT_EQ(pictureOrientation(QSize(300, 400)), PageOrientation::Portrait);
    struct Row {
        QSizeF picture, area, painted;
    };
    const Row rows[] = {
        {{630, 442}, {1000, 500}, {500 * 630.0 / 442, 500}},   // narrower than the area: full height
        {{800, 200}, {1000, 500}, {1000, 250}},                // wider: full width
        {{200, 100}, {1000, 500}, {1000, 500}},                // the same ratio: both full
        {{100, 100}, {600, 900}, {600, 600}},
    };
    for (const Row& r : rows) {
        const QSizeF p = fittedPictureSize(r.picture, r.area);
        EXPECT_NEAR(p.width(), r.painted.width(), 1e-9);
        EXPECT_NEAR(p.height(), r.painted.height(), 1e-9);
    }
    EXPECT_TRUE(fittedPictureSize(QSizeF(0, 10), QSizeF(100, 100)).isEmpty());
}

struct KeepingQueue : PrintQueue {
    QTemporaryDir dir;
    QString destination = QStringLiteral("PDF-Test");
    QStringList files;
    bool refuse = false;
    QString defaultDestination() override { return destination; }
    void submit(const QString&, const QString& pdf, const QString&) override
    {
        if (refuse)
            throw AppError(1280, QStringLiteral("Der Druckauftrag wurde nicht angenommen"));
        const QString copy = dir.filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
        ASSERT_TRUE(QFile::copy(pdf, copy));
        files << copy;
    }
};

// The images of page 1 as pdfimages lists them: pixel size and resolution across and down
// (the same resolution both ways: the picture is not distorted).
struct PdfImage {
    QSize size;
    int xPpi = 0, yPpi = 0;
};
QList<PdfImage> pageImages(const QString& pdfFile)
{
    const QString list = pdf::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfFile});
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QRegularExpression row(
        QStringLiteral("^\\s*1\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)\\s+\\S+\\s+\\d+\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\d+\\s+\\d+\\s+(\\d+)\\s+(\\d+)"),
        QRegularExpression::MultilineOption);
    QList<PdfImage> images;
    for (auto it = row.globalMatch(list); it.hasNext();) {
        const auto m = it.next();
        images << PdfImage{QSize(m.captured(1).toInt(), m.captured(2).toInt()), m.captured(3).toInt(),
                           m.captured(4).toInt()};
    }
    return images;
}

struct WindowPrintPdf : ::testing::Test {
    QMdiArea area;
    FormRegistry forms{&area};
    KeepingQueue queue;
    WindowPrint print{queue};

    void SetUp() override
    {
        area.resize(1200, 900);
        area.show();
        print.setForms(forms);
    }
    void showWindow(const QString& name, QSize size)
    {
        forms.registerForm(name, [size] {
            auto* w = new QLabel(QStringLiteral("Fahrtaufzeichnung"));
            w->setStyleSheet(QStringLiteral("background: #c0ffc0"));
            w->resize(size);
            return w;
        });
        QMdiSubWindow* sub = forms.subWindow(name);
        sub->resize(size);
        sub->show();
    }
};

TEST_F(WindowPrintPdf, AWideWindowPrintsOnOneLandscapePageWithItsAspectKept)
{
    showWindow(QStringLiteral("Form_Wide"), QSize(640, 420));
    ASSERT_TRUE(print.GrabForm(QStringLiteral("Form_Wide")));
    // The whole window: the frame with its title bar, not only the inside.
    const QWidget* sub = forms.existing(QStringLiteral("Form_Wide"))->parentWidget();
    EXPECT_EQ(print.picture().size(), sub->size() * sub->devicePixelRatio());
    EXPECT_GT(print.picture().height(), forms.existing(QStringLiteral("Form_Wide"))->height());

    QString why;
    ASSERT_TRUE(print.PrintPictureScaled(&why)) << why.toStdString();
    ASSERT_EQ(queue.files.size(), 1);
    const QString file = queue.files.first();
    EXPECT_EQ(pdf::pages(file), 1);
    const QList<QSizeF> pages = pdf::pageSizes(file);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_GT(pages[0].width(), pages[0].height());   // landscape
    const QList<PdfImage> images = pageImages(file);
    ASSERT_EQ(images.size(), 1) << pdf::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).toStdString();
    EXPECT_EQ(images[0].size, print.picture().size());
    EXPECT_GT(images[0].xPpi, 0);
    EXPECT_NEAR(images[0].xPpi, images[0].yPpi, 1);
}

TEST_F(WindowPrintPdf, AHighWindowPrintsPortraitAndARefusedJobIsReported)
{
    showWindow(QStringLiteral("Form_High"), QSize(300, 500));
    ASSERT_TRUE(print.GrabForm(QStringLiteral("Form_High")));
    QString why;
    ASSERT_TRUE(print.PrintPictureScaled(&why));
    const QList<QSizeF> pages = pdf::pageSizes(queue.files.first());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_LT(pages[0].width(), pages[0].height());

    queue.refuse = true;
    EXPECT_FALSE(print.PrintPictureScaled(&why));
    EXPECT_EQ(why, QStringLiteral("Der Druckauftrag wurde nicht angenommen"));
    queue.refuse = false;
    queue.destination.clear();
    EXPECT_FALSE(print.PrintPictureScaled(&why));
    EXPECT_EQ(why, QStringLiteral("Es ist kein Standard-Drucker eingerichtet"));
    EXPECT_EQ(queue.files.size(), 1);
}

TEST_F(WindowPrintPdf, AWindowNotOnTheScreenIsNotCaptured)
{
    showWindow(QStringLiteral("Form_Hidden"), QSize(300, 200));
    forms.subWindow(QStringLiteral("Form_Hidden"))->hide();
    EXPECT_FALSE(print.GrabForm(QStringLiteral("Form_Hidden")));
    EXPECT_FALSE(print.GrabForm(QStringLiteral("Form_Unknown")));
    QString why;
    EXPECT_FALSE(print.PrintPictureScaled(&why));
    EXPECT_TRUE(queue.files.isEmpty());
}

}  // namespace
