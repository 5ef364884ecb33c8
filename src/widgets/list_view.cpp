#include "list_view.h"

#include "path_elision.h"
#include "text_list_model.h"

#include "core/path_helpers.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

// A path too long for its column loses folders from its start, so the rows that differ
// only near their ends can still be told apart.
class PathDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        // The style keeps the focus margin plus one pixel free on both sides of a text. With a
        // focus margin of 2 that makes 6 pixels, so a 200-pixel cell leaves 194 for the path.
        const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1);
        if (option->rect.width() > margins)
            option->text = elidePath(option->text, option->fontMetrics, option->rect.width() - margins);
    }
};

} // namespace

ListView::ListView(QWidget* parent)
    : QTreeView(parent)
    , m_model(new TextListModel(this))
{
    setModel(m_model);
    setRootIsDecorated(false);
    setUniformRowHeights(true); // keeps 100,000 rows cheap to lay out
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new PathDelegate(this));
    setTextElideMode(Qt::ElideMiddle); // what the delegate cannot shorten enough
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
}

void ListView::setColumn(const QString& title, int width)
{
    m_model->setTitle(title);
    setAccessibleName(title);
    setColumnWidth(0, width);
}

void ListView::keepEntriesUnique()
{
    m_unique = true;
    m_present.clear();
    for (const QString& text : m_model->texts())
        ++m_present[CollapseBackslashes(text)];
}

void ListView::append(const QString& text)
{
    append(QStringList{text});
}

void ListView::append(const QStringList& texts)
{
    m_model->append(m_unique ? withoutRepeats(texts) : texts);
}

// Repeats within `texts` are left out too.
QStringList ListView::withoutRepeats(const QStringList& texts)
{
    QStringList added;
    added.reserve(texts.size());
    for (const QString& text : texts) {
        int& present = m_present[CollapseBackslashes(text)];
        if (present > 0) {
            ++m_repeatsLeftOut;
            continue;
        }
        ++present;
        added.append(text);
    }
    return added;
}

void ListView::forget(const QString& text)
{
    if (!m_unique)
        return;
    const auto found = m_present.find(CollapseBackslashes(text));
    if (found != m_present.end() && --*found <= 0)
        m_present.erase(found);
}

void ListView::removeAt(int row)
{
    if (row >= 0 && row < count())
        forget(text(row));
    m_model->removeAt(row);
}

void ListView::clear()
{
    m_model->clear();
    m_present.clear();
    m_repeatsLeftOut = 0;
}

int ListView::count() const
{
    return m_model->rowCount();
}

// A row out of range gives an empty string, because value() checks its index.
QString ListView::text(int row) const
{
    return m_model->texts().value(row);
}

void ListView::setText(int row, const QString& text)
{
    if (m_unique && row >= 0 && row < count()) {
        forget(this->text(row));
        ++m_present[CollapseBackslashes(text)];
    }
    m_model->setText(row, text);
}

const QStringList& ListView::texts() const
{
    return m_model->texts();
}

// Single selection mode allows one selected row at most, so the first is the whole answer.
int ListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListView::selectRow(int row)
{
    setCurrentIndex(m_model->index(row));
}

int ListView::rowAt(const QPoint& viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    return index.isValid() ? index.row() : -1;
}

void ListView::scrollToRow(int row)
{
    scrollTo(m_model->index(row));
}
