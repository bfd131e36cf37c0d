import { shortAddress } from './publisherLinks';

/** A publisher's address as a link to a new window that sends no referrer; plain text when unset. */
export function ExternalLink({ url, fallback }: { url: string | null; fallback: string }) {
  if (url === null) return <span>{fallback}</span>;
  return (
    <a href={url} target="_blank" rel="noreferrer noopener">
      {shortAddress(url)}
    </a>
  );
}
