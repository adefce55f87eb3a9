#pragma once
// A loopback HTTP peer that records each request and answers it with a canned response: one per request,
// the last repeating; an empty one means: read the request and never answer.
#include <algorithm>

#include "support/LoopbackHttpPeer.h"

namespace erp::test {

using RecordedRequest = PeerRequest;

class CannedHttpServer : public LoopbackHttpPeer {
public:
    explicit CannedHttpServer(QList<QByteArray> responses, std::optional<QSslConfiguration> tls = {})
        : LoopbackHttpPeer(
              [this, responses = std::move(responses)](const PeerRequest&) {
                  const int index = int(requests().size()) - 1;
                  return responses.value(std::min<int>(index, int(responses.size()) - 1));
              },
              std::move(tls)) {}
};

} // namespace erp::test
