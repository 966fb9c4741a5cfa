#pragma once

#include "boardview.h"
#include "movehistory.h"
#include "toolkit/childform.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QMdiSubWindow;

namespace toolkit {
class Forms;
} // namespace toolkit

namespace board {

/// The one path every move of the board takes: a drag with the mouse (heard from the windows
/// themselves), a lift, carry and put-down by the keys, a choice in a piece's menu, a move to the
/// tray, a new game, undo and redo. It performs them, records each as one step of values, and is
/// the only writer of the history.
///
/// One move is under way at a time: a piece carried by the keys or held by the mouse. Whatever
/// arrives meanwhile (a command, a press of the mouse, the piece's menu) ends it through
/// interrupt(), with no step: the piece goes back exactly where it was lifted or taken hold of,
/// and wentBack tells it. Then the command acts. So the history never holds a step that the
/// screen contradicts, and no redo is lost to a move nobody finished.
class MovePath : public QObject
{
    Q_OBJECT
public:
    /// The move path of a runtime whose pieces and tray exist; lives as long as the frame.
    static MovePath &attach(toolkit::Forms &forms);
    /// The move path of a runtime, if one was attached.
    static MovePath *of(const toolkit::Forms &forms);
    ~MovePath() override;

    const MoveHistory &history() const { return m_history; }
    const BoardView &view() const { return m_view; }

    /// The piece the keys carry, and the place (a square or the tray) it was lifted from.
    toolkit::ChildForm *liftedPiece() const { return m_byKeys ? m_moving.piece.data() : nullptr; }
    Place liftedFrom() const { return m_byKeys ? m_moving.from : Place{}; }

    /// How a move ended: the piece, and whether it moved (one step) or lies exactly where it
    /// lay (no step).
    struct Ended
    {
        toolkit::ChildForm *piece = nullptr;
        bool moved = false;
    };

    /// Lifts a piece with the keys, from a square or the tray: it is activated and raised, and
    /// centred on its square.
    void lift(toolkit::ChildForm &piece, const Place &from);
    /// Carries the lifted piece to the middle of a square.
    void carry(Square square);
    /// Puts the lifted piece down where it is; on the place it was lifted from, it lies exactly
    /// where it lay.
    Ended putDown();
    /// Takes a piece, activated and raised, to the middle of a square.
    Ended moveTo(toolkit::ChildForm &piece, Square square);
    /// Lays a piece on the tray where it covers no other while there is room; one the keys lifted
    /// from the tray and did not carry away stays as it lay.
    Ended moveToTray(toolkit::ChildForm &piece);
    /// Puts every piece back on its start square: one step, unless nothing moved.
    void newGame();
    /// Ends the move under way, if any, then undoes the last step (back) or redoes the step last
    /// undone: returns the step taken, or none when there is none to take.
    const Step *undoOrRedo(bool redo);
    /// The piece a move's step moved, if it is still there; none for a new game's.
    toolkit::ChildForm *pieceOf(const Step &step) const;
    /// The last step in words, or that there is none.
    QString lastMove() const;
    /// A step done in words, counted back from the last (1); empty beyond the first.
    QString moveBack(int back) const;
    /// Whether a step done, counted back from the last (1), is a move as a player counts moves:
    /// a piece that went to a square or anywhere but the tray. A piece taken to the tray is part
    /// of the capture that took it, and a new game is no move.
    bool isPlayersMove(int back) const;

    /// Ends the move under way, if any, with no step (see the class); returns whether there was
    /// one. The piece lies again exactly where it lay, beneath what it lay beneath.
    bool interrupt();
    /// Ends a move the mouse has under way, if any, as interrupt() does; a piece the keys carry
    /// stays in hand.
    bool endHold() { return !m_byKeys && interrupt(); }

Q_SIGNALS:
    /// The mouse or a touch let go of a piece it moved; the step is recorded.
    void dropped(toolkit::ChildForm &piece);
    /// A move under way was ended: the piece is back where it was lifted (byKeys) or taken hold
    /// of.
    void wentBack(toolkit::ChildForm &piece, const board::Place &place, bool byKeys);
    /// A piece was lifted by the keys, or the one lifted was put down or back.
    void liftChanged();
    /// A new game put every piece on its start square, whether or not any moved.
    void newGamePlaced();
    /// Pieces moved or the stacking changed: a pile may hold other pieces, in another order.
    void boardChanged();

private:
    explicit MovePath(toolkit::Forms &forms);

    // Where a move started: the piece, its corner in pixels of the client area, the stacking of
    // every window before the move raised it, and its place.
    struct Start
    {
        QPointer<toolkit::ChildForm> piece;
        QPoint corner;
        std::vector<std::uint8_t> stacking;
        Place from;
    };

    // The stacking of the windows, by number from the back; the number of a window (-1 for one
    // that is none of the board's).
    std::vector<std::uint8_t> stacking() const;
    int numberOf(const QMdiSubWindow *window) const;
    Start startOf(toolkit::ChildForm &piece) const;
    Start takeMoving();
    QPoint cornerOf(const toolkit::ChildForm &piece) const;
    Ended finish(const Start &start, bool toThePixel);
    void held(toolkit::ChildForm &piece);
    void letGo(toolkit::ChildForm &piece);
    void apply(const Step::Corners &corners, const std::vector<std::uint8_t> &stacking);
    void restack(const std::vector<std::uint8_t> &stacking);
    void activated(QMdiSubWindow *window);
    QString inWords(const Step &step) const;

    toolkit::Forms &m_forms;
    BoardView m_view;
    MoveHistory m_history;
    std::vector<QPointer<toolkit::ChildForm>> m_windows; // the pieces, the tray, the panel
    std::vector<std::uint8_t> m_seenStacking; // as the last step left it, with later clicks'
    Start m_moving;                           // the move under way, if its piece is set
    bool m_byKeys = false;                    // carried by the keys, else held by the mouse
    bool m_applying = false;
};

} // namespace board
