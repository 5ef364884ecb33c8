/*
 * Holds a list of strings and serves it to Qt views as a flat, one-column model with a header
 * title. Each change is announced through the base class's row, reset or changed signals, so
 * attached views refresh themselves without being told.
 */
#include "text_list_model.h"

int TextListModel::rowCount(const QModelIndex& parent) const
{
    // Views ask this of a row too; a row has no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const
{
    // A row's tooltip is its whole text, however narrow the column.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return m_texts.at(index.row());
}

QVariant TextListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_title;
    return {};
}

Qt::ItemFlags TextListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void TextListModel::setTitle(const QString& title)
{
    m_title = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
}

void TextListModel::append(const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    const int first = int(m_texts.size());
    // The last row is inclusive: two texts added to three rows announce 3 to 4. An empty batch
    // would announce a last row before the first, so it has already returned above.
    beginInsertRows({}, first, first + int(texts.size()) - 1);
    m_texts.append(texts);
    endInsertRows();
}

void TextListModel::removeAt(int row)
{
    if (row < 0 || row >= m_texts.size())
        return;
    beginRemoveRows({}, row, row);
    m_texts.removeAt(row);
    endRemoveRows();
}

void TextListModel::clear()
{
    beginResetModel();
    m_texts.clear();
    endResetModel();
}

void TextListModel::setText(int row, const QString& text)
{
    if (row < 0 || row >= m_texts.size())
        return;
    m_texts[row] = text;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
}
