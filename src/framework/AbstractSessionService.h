#pragma once
// A session-data service: a record of type T that lives as long as the service and is never stored.

namespace framework {

// Base of the records that such a service keeps.
class AbstractSessionData {};

template <class T>
class AbstractSessionService {
public:
    virtual ~AbstractSessionService() = default;

protected:
    T _sessionData{};
};

}  // namespace framework
