#pragma once
// The initialisation of a contract unit: it registers the unit's interface and types with the SOAP run
// time. A counter makes every pass after the first do nothing; the finalisation only counts back, as
// nothing is ever unregistered (the module destroys the registries as a whole when it unloads).
#include <QString>

namespace erp::contracts {

class TUnitInitialization {
public:
    using RegisterProc = void (*)();
    // Constant-initialised: no code runs for it before the module's start-up.
    constexpr TUnitInitialization(const char* unitName, RegisterProc registration)
        : m_name(unitName), m_register(registration) {}

    // Registers when the counter was 0; always decrements it.
    void Initialization();
    void Finalization();

    QString Name() const { return QString::fromLatin1(m_name); }
    int Counter() const { return m_counter; }

private:
    const char* m_name;
    RegisterProc m_register;
    int m_counter = 0;
};

// Runs the initialisations in table order, and the finalisations in reverse order.
void InitializeUnits(TUnitInitialization* const* units, int count);
void FinalizeUnits(TUnitInitialization* const* units, int count);

} // namespace erp::contracts
