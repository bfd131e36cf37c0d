import type { StoragePort } from '../core/types';

// Reaching window.localStorage can itself throw (storage disabled), so it is
// looked up inside each call rather than once.
function storage(): Storage {
  return window.localStorage;
}

/** The web view's local storage; every failure is caught (get → null, set → false). */
export function createLocalStoragePort(getStorage: () => Storage = storage): StoragePort {
  return {
    get(key) {
      try {
        return getStorage().getItem(key);
      } catch {
        return null;
      }
    },
    set(key, value) {
      try {
        getStorage().setItem(key, value);
        return true;
      } catch {
        return false;
      }
    },
  };
}
