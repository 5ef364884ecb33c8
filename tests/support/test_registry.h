#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

using TestFactory = std::function<std::unique_ptr<QObject>()>;

/// The test classes linked into this program, run in turn by the shared main().
std::vector<TestFactory>& registeredTests();

template <typename Test>
struct TestRegistration
{
    TestRegistration() { registeredTests().push_back([] { return std::make_unique<Test>(); }); }
};

#define TRESSALINE_REGISTER_TEST(Test) static const TestRegistration<Test> registered##Test;
