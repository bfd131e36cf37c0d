export interface ProductVersion {
  /** "1.1.0" */
  full: string;
  /** major.minor, as the pages show it: "1.1" */
  shown: string;
}

export function readProductVersion(): ProductVersion;
