#pragma once

#include <QHash>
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

    /// From now on, a text the list holds already (as the preview would spell it: doubled
    /// separators collapsed) is not added again.
    void keepEntriesUnique();
    /// The texts left out since the list was last cleared for being in it already.
    qint64 repeatsLeftOut() const { return m_repeatsLeftOut; }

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
    QStringList withoutRepeats(const QStringList& texts);
    void forget(const QString& text);

    TextListModel* m_model;
    bool m_unique = false;
    // How often each text stands in the list, by its collapsed spelling, while unique.
    QHash<QString, int> m_present;
    qint64 m_repeatsLeftOut = 0;
};
