/*
 * Builds a main window around an MDI area and fills it with blank fixed-size child windows, whose
 * piece captions and start places come from the board's piece table. The constructor adds the
 * pieces in table order, and placePieces relies on that order to pair each window with its entry.
 */
#include "floor.h"

#include "board/piecetable.h"
#include "toolkit/twips.h"

#include <QTest>

namespace bench {

namespace {

QMdiSubWindow *addWindow(QMdiArea *area, const QString &caption, QSize client,
                         Qt::WindowFlags flags)
{
    auto *content = new QWidget;
    content->setFixedSize(client);
    content->setAutoFillBackground(true);
    QMdiSubWindow *window = area->addSubWindow(content, flags);
    window->setWindowTitle(caption);
    // The content's size is fixed, so the window takes its size from it, plus whatever frame the
    // flags give.
    window->adjustSize();
    return window;
}

} // namespace

Floor::Floor() : m_frame(std::make_unique<QMainWindow>())
{
    m_area = new QMdiArea;
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_frame->setCentralWidget(m_area);
    m_frame->resize(716, 543);
    m_frame->setWindowState(Qt::WindowMaximized);
    m_frame->show();

    m_panel = addWindow(m_area, QStringLiteral("Diferencias con el ajedrez tradicional"),
                        {556, 528}, Qt::SubWindow);
    m_panel->move(800, 27);
    m_panel->show();
    QMdiSubWindow *tray =
        addWindow(m_area, QStringLiteral("Guardar Piezas"), {478, 131}, Qt::FramelessWindowHint);
    tray->show();
    tray->move(800, 607);
    for (const board::PieceEntry &piece : board::kPieceTable)
        m_pieces.push_back(
            addWindow(m_area, QString::fromUtf16(piece.caption), {65, 40}, Qt::Tool));
    // Must follow the loop above: placePieces moves only the windows already in m_pieces.
    placePieces();
    for (QMdiSubWindow *piece : m_pieces)
        piece->show();
    if (!QTest::qWaitForWindowExposed(m_frame.get()))
        qFatal("the floor's frame was never exposed");
}

// Deleting the frame deletes the area and its windows through Qt's parent ownership, so the raw
// pointers need no delete.
Floor::~Floor() = default;

void Floor::placePieces()
{
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const board::PieceEntry &piece = board::kPieceTable[i];
        m_pieces[i]->move(toolkit::twipsToPixels(piece.left, piece.top));
    }
}

} // namespace bench
