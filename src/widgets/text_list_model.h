#pragma once

#include <QAbstractListModel>
#include <QStringList>

/// Rows that each hold one text; the texts, in row order, are the list's whole content.
class TextListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setTitle(const QString& title);
    /// Appends the texts at the end, in order, as one change.
    void append(const QStringList& texts);
    /// Removes the row; out-of-range rows are ignored.
    void removeAt(int row);
    void clear();
    void setText(int row, const QString& text);
    const QStringList& texts() const { return m_texts; }

private:
    QStringList m_texts;
    QString m_title;
};
