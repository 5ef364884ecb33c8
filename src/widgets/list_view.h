#pragma once

#include <QStringList>
#include <QTreeView>

class TextListModel;

/// A one-column list with a visible header whose rows each hold one text.
class ListView final : public QTreeView
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    /// Sets the header's title and the column's width in pixels.
    void setColumn(const QString& title, int width);

    void append(const QString& text);
    void append(const QStringList& texts);
    void removeAt(int row);
    void clear();
    int count() const;
    QString text(int row) const;
    void setText(int row, const QString& text);
    const QStringList& texts() const;

    /// The selected row, or -1 when none is.
    int selectedRow() const;
    void selectRow(int row);
    /// The row under a point of the viewport, or -1.
    int rowAt(const QPoint& viewportPoint) const;
    void scrollToRow(int row);

private:
    TextListModel* m_model;
};
