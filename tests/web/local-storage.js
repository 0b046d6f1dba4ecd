// localStorage for the store check under node, with the browser's behaviour where it matters:
// null for a missing key, and a QuotaExceededError once the stored text would pass the quota
// (Module.storageQuota characters of keys and values; the browsers' is about five million).
globalThis.localStorage = (() => {
  const items = new Map();
  const used = () => [...items].reduce((n, [k, v]) => n + k.length + v.length, 0);
  return {
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => {
      const grown = used() - (items.has(key) ? key.length + items.get(key).length : 0) + key.length + value.length;
      if (grown > (Module.storageQuota ?? Infinity)) {
        const error = new Error('the quota has been exceeded');
        error.name = 'QuotaExceededError';
        throw error;
      }
      items.set(key, String(value));
    },
    removeItem: (key) => items.delete(key),
    get length() { return items.size; },
  };
})();
Module.setStorageQuota = (chars) => { Module.storageQuota = chars; };
