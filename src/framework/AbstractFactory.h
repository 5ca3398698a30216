#pragma once
#include <memory>
#include <type_traits>

namespace framework {

// A keyed maker of products. Subclasses fill their table in Filling and override the GetObject forms they
// serve; the defaults give none. An override hides the typed form when called through the subclass itself,
// so subclasses add `using AbstractFactory::GetObject;`.
template <class Key, class Product>
class AbstractFactory {
public:
    virtual ~AbstractFactory() = default;

    virtual void Filling() {}
    [[nodiscard]] virtual std::shared_ptr<Product> GetObject() { return nullptr; }
    [[nodiscard]] virtual std::shared_ptr<Product> GetObject(const Key& /*key*/) { return nullptr; }

    // The keyed product as Wanted; none when there is none or it is not a Wanted.
    template <class Wanted>
    [[nodiscard]] std::shared_ptr<Wanted> GetObject(const Key& key) {
        auto product = GetObject(key);
        if constexpr (std::is_base_of_v<Wanted, Product> || std::is_same_v<Wanted, Product>) {
            return product;
        } else {
            static_assert(std::is_polymorphic_v<Product>, "only a polymorphic product can be asked for another type");
            return std::dynamic_pointer_cast<Wanted>(product);
        }
    }
};

}  // namespace framework
