#pragma once
// What the trip evaluation window shows: the texts of its boxes Text1 .. Text33 and whether its
// six copy buttons (into the efficiency page) are there, which is in service mode only, as the
// start procedure arranges them.
#include <QString>
#include <array>
#include <functional>
#include <vector>

constexpr int EvaluationBoxCount = 33;

class TripEvaluationModel {
public:
    bool copyButtonsVisible = true;   // Command1..Command6 of Form_Fahrtaufzeichnung_Auswertung

    // Box n (1 .. 33); an unknown number reads empty and writes nothing.
    QString box(int n) const { return valid(n) ? boxes_[std::size_t(n)] : QString(); }
    void setBox(int n, const QString& text);
    // Every box emptied.
    void clear();

    void listen(std::function<void()> changed) { listeners_.push_back(std::move(changed)); }
    void notify() const;

private:
    static bool valid(int n) { return n >= 1 && n <= EvaluationBoxCount; }
    std::array<QString, EvaluationBoxCount + 1> boxes_{};
    std::vector<std::function<void()>> listeners_;
};
