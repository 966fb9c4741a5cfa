#include "accessibleboard.h"

#include "squarecursor.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace board {

namespace {

constexpr int kCells = SquareCursor::kCells;

// One square of the board, named by what stands on it, or a cell that tells what happened.
class AccessibleSquare : public QAccessibleInterface
{
public:
    AccessibleSquare(SquareCursor *cursor, int index) : m_cursor(cursor), m_index(index) {}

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
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        if (!m_cursor || type != QAccessible::Name)
            return {};
        return m_cursor->cellName(m_index);
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return m_cursor ? m_cursor->cellOnScreen(m_index) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        state.focused = m_cursor && m_cursor->hasFocus(m_index);
        state.selected = state.focused;
        state.readOnly = true;
        return state;
    }

private:
    QPointer<SquareCursor> m_cursor;
    int m_index;
};

// The board as a table of its squares, on the cursor that walks it. Its cells live as long as
// it does, registered with Qt and kept by their ids, as Qt's own item views keep theirs.
class AccessibleBoardTable : public QAccessibleWidget
{
public:
    explicit AccessibleBoardTable(SquareCursor *cursor)
        : QAccessibleWidget(cursor, QAccessible::Table, QStringLiteral("Tablero"))
    {}

    ~AccessibleBoardTable() override
    {
        for (const QAccessible::Id id : m_cells) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return kCells; }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= kCells)
            return nullptr;
        QAccessible::Id &id = m_cells[static_cast<std::size_t>(index)];
        if (QAccessibleInterface *cell = id ? QAccessible::accessibleInterface(id) : nullptr)
            return cell;
        id = QAccessible::registerAccessibleInterface(new AccessibleSquare(cursor(), index));
        return QAccessible::accessibleInterface(id);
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

private:
    SquareCursor *cursor() const { return static_cast<SquareCursor *>(widget()); }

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
