#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace erp::db {

// SQL text held as lines that code edits (find a marker line, delete ranges, append). Every change is
// reported, so that the owning query closes and rebuilds its parameters.
class SqlLines {
public:
    int Count() const { return int(m_lines.size()); }
    const QString& operator[](int i) const { return m_lines.at(i); }
    QString Strings(int i) const { return m_lines.at(i); }
    void Set(int i, const QString& line) {
        m_lines[i] = line;
        changed();
    }
    void Add(const QString& line) {
        m_lines.append(line);
        changed();
    }
    void Insert(int i, const QString& line) {
        m_lines.insert(i, line);
        changed();
    }
    void Delete(int i) {
        m_lines.removeAt(i);
        changed();
    }
    void Clear() {
        m_lines.clear();
        changed();
    }
    int IndexOf(const QString& line) const { return int(m_lines.indexOf(line)); }
    QString Text() const {
        return m_lines.isEmpty() ? QString() : m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    void SetText(const QString& text);
    const QStringList& lines() const { return m_lines; }
    void Assign(const SqlLines& other) {
        m_lines = other.m_lines;
        changed();
    }

    std::function<void()> OnChange;

private:
    void changed() {
        if (OnChange) OnChange();
    }
    QStringList m_lines;
};

inline void SqlLines::SetText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = t.split(QLatin1Char('\n'));
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
    changed();
}

} // namespace erp::db
