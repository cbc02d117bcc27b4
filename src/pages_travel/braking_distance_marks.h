#pragma once
// What the last valid controller-status record said about the braking distances, as the
// installation and travel-curve pages show it: the minimum distances for v1..v3 (cm, as shown
// texts) and which of the distances v0..v3 are too short. Empty and unmarked until the first
// record has arrived; a mark changes only with the next record.
#include <QString>
#include <array>

class BrakingDistanceMarks {
public:
    // n = 1..3 for the minimum, 0..3 for the marks; others are ignored.
    void setMinBrakingDistance(int n, const QString& textCm);
    void setBrakingDistanceTooShort(int n, bool tooShort);

    QString minimumText(int n) const;
    bool tooShort(int n) const;

private:
    std::array<QString, 4> minimum_;
    std::array<bool, 4> tooShort_{};
};
