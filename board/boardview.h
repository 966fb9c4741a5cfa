#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace toolkit {
class ChildForm;
class Forms;
} // namespace toolkit

namespace board {

/// A square of the board: its file (1 to 10, a to j, from the left) and rank (1 to 10, from the
/// light side at the bottom). The default square is no square.
struct Square
{
    static constexpr int kFiles = 10;
    static constexpr int kRanks = 10;

    int file = 0;
    int rank = 0;

    friend bool operator==(Square, Square) = default;

    /// Whether it lies on the board.
    bool isValid() const { return file >= 1 && file <= kFiles && rank >= 1 && rank <= kRanks; }
    /// Its name in algebraic notation: "a10", "e4", "j1".
    QString name() const;
    /// The square of a name such as "e4" or "a10"; no square for any other text.
    static Square named(QStringView name);
    /// The square some files and ranks away; no square off the board.
    Square step(int files, int ranks) const;
    /// Whether it is one of the light squares, as a10 is (and h1 on a board of eight files).
    bool isLight() const { return (file + rank) % 2 == 1; }
};

/// Where a piece lies: on a square, on the tray, or anywhere else on the frame (a corner there,
/// in pixels of the client area).
struct Place
{
    enum class Kind
    {
        Square,
        Tray,
        Elsewhere
    };
    Kind kind = Kind::Elsewhere;
    Square square;

    friend bool operator==(const Place &, const Place &) = default;
};

/// The board as the players see it, read from the windows each time it is asked: which square a
/// piece stands on (the square under its window's centre), which pieces stand on a square or lie
/// on the tray, topmost first. It keeps no positions of its own.
class BoardView
{
public:
    /// A view of the windows of a runtime.
    explicit BoardView(toolkit::Forms &forms) : m_forms(forms) {}

    /// Whether a window is one of the forty pieces.
    static bool isPiece(const toolkit::ChildForm &window);

    /// The tray, if it exists.
    toolkit::ChildForm *tray() const;
    /// Whether the panel shows (its keys do something only then).
    bool panelShown() const;
    /// The square under a piece's centre; no square on the tray or off the board.
    Square squareOf(const toolkit::ChildForm &piece) const;
    /// Whether a piece's centre lies on the tray.
    bool isOnTray(const toolkit::ChildForm &piece) const;
    /// The square under a point of the pieces' parent; no square off the squares.
    Square squareAt(QPoint point) const;
    /// Where a piece lies.
    Place placeOf(const toolkit::ChildForm &piece) const;
    /// Where a piece would lie with its outer corner at a point in pixels of the client area.
    Place placeAt(const toolkit::ChildForm &piece, QPoint corner) const;

    /// The other pieces on the square a piece lies on, topmost first (none on the tray): what
    /// it was put down on.
    QList<toolkit::ChildForm *> othersUnder(const toolkit::ChildForm &piece) const;
    /// The pieces standing on a square, topmost first.
    QList<toolkit::ChildForm *> piecesOn(Square square) const;
    /// The pieces lying on the tray as a player reads them: row by row from the top, each row
    /// from the left (pieces exactly over each other topmost first).
    QList<toolkit::ChildForm *> trayPieces() const;
    /// The same, row by row.
    QList<QList<toolkit::ChildForm *>> trayRows() const;

    /// A square's area in the coordinates of the pieces' parent.
    QRect squareRect(Square square) const;
    /// The outer corner, in pixels of the client area, that centres a piece on a square.
    QPoint centredCorner(const toolkit::ChildForm &piece, Square square) const;
    /// The outer corner, in pixels of the client area, where the keys or a menu put a piece down
    /// on a square: centred, or, where other pieces stand, a caption bar lower (else higher, else
    /// a little to the right as well), as a hand puts a piece down, so that the start of the
    /// caption bar of each one beneath, where its name begins, stays in sight for the mouse.
    QPoint putDownCorner(const toolkit::ChildForm &piece, Square square) const;
    /// An outer corner, in pixels of the client area, where a piece lies on the tray without
    /// covering another piece there while there is room; the tray's corner when there is none.
    QPoint freeTrayCorner(const toolkit::ChildForm &piece) const;

    /// A square in words with what stands on it: "e4: vacía", "e4: Peón blanco",
    /// "e4: Caballo negro sobre Peón blanco".
    QString describe(Square square) const;
    /// The tray in words: "Bandeja: vacía", "Bandeja: Caballo negro, Peón blanco".
    QString describeTray() const;

    /// The forty pieces wherever they lie, topmost first.
    QList<toolkit::ChildForm *> piecesTopmostFirst() const;

private:
    QPoint clientOrigin() const;
    template <typename Keep> QList<toolkit::ChildForm *> piecesTopmostFirst(Keep keep) const;

    toolkit::Forms &m_forms;
};

} // namespace board
