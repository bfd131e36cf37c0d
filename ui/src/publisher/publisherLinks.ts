// The publisher's addresses, set at build time (see ui/README.md). Unset
// addresses stay null: the texts that would carry them are then plain text.

export interface PublisherLinks {
  videoChannelUrl: string | null;
  /** Name of the video platform shown before the channel's address; '' when not set. */
  videoPlatform: string;
  websiteUrl: string | null;
}

declare const __VUO_PUBLISHER__: PublisherLinks;

export const PUBLISHER: PublisherLinks = __VUO_PUBLISHER__;

/** The short form of an address shown as its link text: "https://www.example.org/a/" → "example.org/a". */
export function shortAddress(url: string): string {
  return url
    .replace(/^https?:\/\//, '')
    .replace(/^www\./, '')
    .replace(/\/$/, '');
}
