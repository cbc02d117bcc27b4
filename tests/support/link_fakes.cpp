/*
 * Builds converter replies for the fake port, each starting with '@' and a letter at the lengths
 * the header gives. answerPolls() installs them as standing replies on a FakeCommPort.
 */
#include "support/link_fakes.h"

#include "support/fake_comm_port.h"

namespace Replies {
QByteArray ident(const QByteArray& id)
{
    QByteArray r = "@V" + id;
    // With the default id: "@VNYR4" is 6 bytes, so 24 'x' bring it to 30.
    r.append(QByteArray(30 - r.size(), 'x'));
    return r;
}

QByteArray version(const QByteArray& text1, const QByteArray& text2)
{
    // Truncating justification fixes the fields at 15 and 16 bytes: 4+15+1+16+4 = 40.
    QByteArray r = "@v##" + text1.leftJustified(15, ' ', true) + "|"
                   + text2.leftJustified(16, ' ', true) + "####";
    return r;
}

QByteArray state(int length)
{
    QByteArray r = "@Z";
    r.append(QByteArray(std::max(0, length - 2), '\x01'));
    return r.left(length);
}

QByteArray status(int storedSamples, int length)
{
    QByteArray r(37, '\0');
    r[0] = '@';
    r[1] = 'Y';
    r[33] = char(storedSamples & 0xFF);
    r[34] = char((storedSamples >> 8) & 0xFF);
    // Byte 2 is not read: it makes the 37 bytes sum to 0 modulo 256, as the converter does.
    unsigned sum = 0;
    for (const char b : r)
        sum += quint8(b);
    // Example with no samples: '@' (64) and 'Y' (89) sum to 153, so byte 2 is 103 and the total is
    // 256. The outer modulo turns 256 into 0.
    r[2] = char((256 - sum % 256) % 256);
    return r.left(length);
}

QByteArray params(int length)
{
    QByteArray r = "@P";
    r.append(QByteArray(512, '\0'));
    // Lengths under 514 cut the image, and longer ones pad it with zeros.
    if (length > r.size())
        r.append(QByteArray(length - r.size(), '\0'));
    return r.left(length);
}

QByteArray tripRecord(int samples)
{
    QByteArray r = "@I";
    r.append(QByteArray(58 * samples, '\x02'));
    return r;
}
}

void answerPolls(FakeCommPort& port, int storedSamples)
{
    port.answerAlways("AV?", Replies::ident());
    port.answerAlways("Av?", Replies::version("V4", "rzd"));
    port.answerAlways("AZ?", Replies::state());
    port.answerAlways("AY?", Replies::status(storedSamples));
    port.answerAlways("AP?", Replies::params());
}
