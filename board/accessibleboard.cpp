#include "accessibleboard.h"

#include "squarecursor.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace board {

namespace {

constexpr int kCells = SquareCursor::kCells;

// A part of the board that is no widget and holds nothing: a cell. It lives in the table, on the
// cursor.
class BoardPart : public QAccessibleInterface
{
public:
    explicit BoardPart(SquareCursor *cursor) : m_cursor(cursor) {}

    bool isValid() const override { return m_cursor; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_cursor ? m_cursor->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_cursor.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QPointer<SquareCursor> m_cursor;
};

// One square of the board, named by what stands on it, or a cell that tells what happened there,
// which lies on its square, in the square's row and column, so that a screen reader places it
// (where-am-I says its row) as it would the square.
class AccessibleSquare : public BoardPart, public QAccessibleTableCellInterface
{
public:
    AccessibleSquare(SquareCursor *cursor, int index) : BoardPart(cursor), m_index(index) {}

    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        if (!m_cursor || type != QAccessible::Name)
            return {};
        return m_cursor->cellName(m_index);
    }
    QRect rect() const override { return m_cursor ? m_cursor->cellOnScreen(m_index) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        state.focused = m_cursor && m_cursor->hasFocus(m_index);
        state.selected = state.focused;
        // A screen reader reads every shown cell of a table's row when the focus comes into
        // that row: only the cursor's square counts as shown, so that a step tells that square
        // alone, and a braille line shows it with its rank and file.
        state.offscreen = !state.focused;
        state.readOnly = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return state().selected; }
    // No headers: the square's name says its file and rank, and a braille line that began with
    // them would push the square past the first forty cells.
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return square() % Square::kFiles; }
    int rowIndex() const override { return square() / Square::kFiles; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // The square's cell where this cell lies.
    int square() const { return m_cursor ? m_cursor->squareCellOf(m_index) : 0; }

    int m_index;
};

// The board as a table of its squares, on the cursor that walks it: ten rows, rank 1 the first,
// ten columns, file a the first. Where a cell that tells has the focus, it stands in the table in
// place of the square it lies on: a screen reader that looks for the focused cell by its row and
// column (Orca's braille does) finds it there. Its cells live as long as it does, registered
// with Qt and kept by their ids, as Qt's own item views keep theirs.
class AccessibleBoardTable : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit AccessibleBoardTable(SquareCursor *cursor)
        : QAccessibleWidget(cursor, QAccessible::Table, QStringLiteral("Tablero"))
    {}

    ~AccessibleBoardTable() override
    {
        const auto forget = [](const auto &ids) {
            for (const QAccessible::Id id : ids) {
                if (id)
                    QAccessible::deleteAccessibleInterface(id);
            }
        };
        forget(m_cells);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return kCells; }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= kCells)
            return nullptr;
        return kept(m_cells[std::size_t(index)],
                    [&] { return new AccessibleSquare(cursor(), index); });
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int index = 0; child && index < kCells; ++index) {
            const QAccessible::Id id = m_cells[static_cast<std::size_t>(index)];
            if (id && QAccessible::accessibleInterface(id) == child)
                return index;
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int index = 0; index < SquareCursor::kSquareCells; ++index) {
            if (cursor()->cellOnScreen(index).contains(x, y))
                return child(index);
        }
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        for (int index = 0; index < kCells; ++index) {
            if (cursor()->hasFocus(index))
                return child(index);
        }
        return nullptr;
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? QStringLiteral("Tablero") : QString();
    }

    // The board is on screen whether or not the cursor's frame is drawn.
    QRect rect() const override
    {
        return cursor()->cellOnScreen(0).united(
            cursor()->cellOnScreen(SquareCursor::kSquareCells - 1));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = false;
        state.offscreen = false;
        return state;
    }

    // The table: its squares; the one the cursor is on is selected.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= Square::kRanks || column < 0 || column >= Square::kFiles)
            return nullptr;
        const int square = row * Square::kFiles + column;
        for (const int turn : {0, 1}) {
            if (const int told = cursor()->tellingCell(square, turn); cursor()->hasFocus(told)) {
                // Read as a screen reader presents the message (its braille shows the cell's row).
                cursor()->rowRead(told);
                return child(told);
            }
        }
        return child(square);
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (int index = 0; index < kCells; ++index) {
            if (cursor()->hasFocus(index))
                cells << child(index);
        }
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Square::kFiles; }
    int rowCount() const override { return Square::kRanks; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    SquareCursor *cursor() const { return static_cast<SquareCursor *>(widget()); }

    template <typename Make> static QAccessibleInterface *kept(QAccessible::Id &id, Make make)
    {
        if (QAccessibleInterface *kept = id ? QAccessible::accessibleInterface(id) : nullptr)
            return kept;
        id = QAccessible::registerAccessibleInterface(make());
        return QAccessible::accessibleInterface(id);
    }

    mutable std::array<QAccessible::Id, kCells> m_cells{};
};

} // namespace

QAccessibleInterface *accessibleBoard(const QString &className, QObject *object)
{
    if (auto *cursor = qobject_cast<SquareCursor *>(object);
        cursor && className == QLatin1String("board::SquareCursor"))
        return new AccessibleBoardTable(cursor);
    return nullptr;
}

} // namespace board
